// Record file: typed values moved byte by byte through one 16-byte block, the file touched in whole
// blocks only.
#include "state/FileHelper.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "state/Rc5.h"

namespace {

// Narrow and wide strings alike: each unit through `writeUnit`, then a zero one.
template <class Text, class WriteUnit>
void writeZeroEnded(const Text& value, WriteUnit writeUnit) {
    for (auto unit : value) {
        writeUnit(unit);
    }
    writeUnit(typename Text::value_type{0});
}

// Stops at the first zero unit, which past the end of the data is where the missing bytes begin.
template <class Text, class ReadUnit>
Text readZeroEnded(std::size_t maxLength, ReadUnit readUnit) {
    Text value;
    // The limit is tested before the next read, so a string of exactly `maxLength` units comes
    // back whole but its zero unit stays unread: "abc" with a limit of 3 leaves the terminator as
    // the next unit.
    while (value.size() < maxLength) {
        auto unit = readUnit();
        if (unit == 0) {
            break;
        }
        value += unit;
    }
    return value;
}

}  // namespace

FileHelper* FileHelper::create(bool encrypted, const std::string& key) {
    auto* helper = new (std::nothrow) FileHelper();
    if (helper) {
        helper->setEncryption(encrypted, key);
    }
    return mv::Object::adopt(helper, helper != nullptr);
}

FileHelper::~FileHelper() {
    close();
}

void FileHelper::setEncryption(bool encrypted, const std::string& key) {
    encrypted_ = encrypted;
    // Cleared first so that a shorter key leaves no bytes of the previous one behind: a
    // ten-character key fills bytes 0 to 9 and leaves 10 to 31 zero, while characters past the
    // 32nd are ignored.
    key_.fill(0);
    if (encrypted) {
        std::copy_n(key.begin(), std::min<std::size_t>(key.size(), kKeySize), key_.begin());
    }
    RC5_SETUP(key_.data());
}

bool FileHelper::startRead(const std::string& path) {
    return startRun(path, true);
}

bool FileHelper::startWrite(const std::string& path) {
    return startRun(path, false);
}

bool FileHelper::startRun(const std::string& path, bool readMode) {
    if (file_) {
        return false;
    }
    file_ = std::fopen(path.c_str(), readMode ? "rb" : "wb");
    if (!file_) {
        return false;
    }
    // Must come before the mode is set, since clearRun() puts `readMode_` back to false.
    clearRun();
    readMode_ = readMode;
    transferFailed_ = false;
    fileSize_ = 0;
    if (readMode && std::fseek(file_, 0, SEEK_END) == 0) {
        fileSize_ = std::max<std::int64_t>(0, std::ftell(file_));
        std::rewind(file_);
    }
    return true;
}

bool FileHelper::close() {
    if (!file_) {
        return true;
    }
    // writeByte() has already written any block that became full, so a stream of 32 bytes gets no
    // padding block, while one of 41 grows by 7 bytes to 48.
    if (!readMode_ && fill_ >= 1) {
        padBlock();
        writeBlock();
    }
    // stdio may hold data back until here, so a full disk can surface as a failing fclose even
    // when each fwrite succeeded.
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    bool clean = (readMode_ || closed) && !transferFailed_;
    clearRun();
    return clean;
}

void FileHelper::flush() {
    if (!file_ || readMode_) {
        return;
    }
    padBlock();
    writeBlock();
}

void FileHelper::reset() {
    clearRun();
}

void FileHelper::clearRun() {
    readMode_ = false;
    position_ = 0;
    fill_ = 0;
    blockBuffer_.fill(0);
    chainBlock_.fill(0);
}

std::int64_t FileHelper::bytesLeft() const {
    if (!file_ || !readMode_) {
        return 0;
    }
    // `position_` already counts the loaded block, whose unread bytes are in `fill_`. In a
    // 100-byte file with 5 bytes read that gives (100 - 16) / 16 = 5 blocks, so 80 + 11 = 91; the
    // 4-byte tail is left out because readBlock() refuses a partial block.
    std::int64_t wholeBlocks = std::max<std::int64_t>(0, fileSize_ - position_) / kBlockSize;
    return wholeBlocks * kBlockSize + fill_;
}

// [SECTION] Blocks

void FileHelper::encryptblock() {
    for (int i = 0; i < kBlockSize; ++i) {
        blockBuffer_[i] ^= chainBlock_[i];
    }
    RC5_ENCRYPT(blockBuffer_.data(), blockBuffer_.data());
    chainBlock_ = blockBuffer_;
}

void FileHelper::decryptblock() {
    // Kept because deciphering overwrites the buffer, and the next block has to be unmasked with
    // this cipher text, not with the plain text.
    Block cipher = blockBuffer_;
    RC5_DECRYPT(blockBuffer_.data(), blockBuffer_.data());
    for (int i = 0; i < kBlockSize; ++i) {
        blockBuffer_[i] ^= chainBlock_[i];
    }
    chainBlock_ = cipher;
}

void FileHelper::writeBlock() {
    if (encrypted_) {
        encryptblock();
    }
    if (std::fwrite(blockBuffer_.data(), 1, kBlockSize, file_) != kBlockSize) {
        transferFailed_ = true;
    }
    position_ += kBlockSize;
    fill_ = 0;
}

bool FileHelper::readBlock() {
    // At the end of the data `fill_` stays 0, so readByte() hands out zeros from then on; only a
    // real I/O error marks the run as failed.
    if (std::fread(blockBuffer_.data(), 1, kBlockSize, file_) != kBlockSize) {
        transferFailed_ = transferFailed_ || std::ferror(file_) != 0;
        return false;
    }
    if (encrypted_) {
        decryptblock();
    }
    position_ += kBlockSize;
    fill_ = kBlockSize;
    return true;
}

// The padding enters the cipher as zeros because the chaining value is zeroed there as well.
void FileHelper::padBlock() {
    // When an encrypted file is read, decryptblock() unmasks these bytes with the full preceding
    // cipher block, so after the first block the padding does not read back as zeros; a reader
    // must know where its values end.
    std::fill(blockBuffer_.begin() + fill_, blockBuffer_.end(), 0);
    std::fill(chainBlock_.begin() + fill_, chainBlock_.end(), 0);
}

// [SECTION] Bytes

void FileHelper::writeByte(std::uint8_t value) {
    if (!file_ || readMode_) {
        return;
    }
    blockBuffer_[fill_++] = value;
    if (fill_ == kBlockSize) {
        writeBlock();
    }
}

std::uint8_t FileHelper::readByte() {
    if (!file_ || !readMode_) {
        return 0;
    }
    if (fill_ == 0 && !readBlock()) {
        return 0;
    }
    // While reading, `fill_` counts the unread bytes: 16 picks index 0, 1 picks index 15, and the
    // drop to 0 makes the next call load a block.
    return blockBuffer_[kBlockSize - fill_--];
}

void FileHelper::writeLittleEndian(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first whatever the machine's own order: 0x01020304 in 4 bytes goes out as 04
        // 03 02 01.
        writeByte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t FileHelper::readLittleEndian(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Widened before shifting, since a plain byte promotes to int and a shift by 32 or more
        // would be undefined.
        value |= std::uint64_t{readByte()} << (8 * i);
    }
    return value;
}

// [SECTION] Typed values

void FileHelper::writeChar(char value) {
    writeByte(static_cast<std::uint8_t>(value));
}

signed char FileHelper::readChar() {
    return static_cast<signed char>(readByte());
}

void FileHelper::writeBool(bool value) {
    writeByte(value ? 1 : 0);
}

bool FileHelper::readBool() {
    return readByte() != 0;
}

void FileHelper::writeInt(std::int32_t value) {
    writeLittleEndian(static_cast<std::uint32_t>(value), 4);
}

std::int32_t FileHelper::readInt() {
    return static_cast<std::int32_t>(readLittleEndian(4));
}

// Through memcpy rather than std::bit_cast, which the browser build's standard library lacks.
void FileHelper::writeFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    writeLittleEndian(bits, 4);
}

float FileHelper::readFloat() {
    auto bits = static_cast<std::uint32_t>(readLittleEndian(4));
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void FileHelper::writeTime(std::time_t value) {
    writeLittleEndian(static_cast<std::uint32_t>(value), 4);
}

std::time_t FileHelper::readTime() {
    // Goes through a signed 32-bit value so that times before 1970 keep their sign: stored bytes
    // FF FF FF FF come back as -1.
    return static_cast<std::int32_t>(readLittleEndian(4));
}

void FileHelper::writeLongLong(std::int64_t value) {
    writeLittleEndian(static_cast<std::uint64_t>(value), 8);
}

std::int64_t FileHelper::readLongLong() {
    return static_cast<std::int64_t>(readLittleEndian(8));
}

void FileHelper::writeWChar(char32_t value) {
    writeLittleEndian(value, 4);
}

char32_t FileHelper::readWChar() {
    return static_cast<char32_t>(readLittleEndian(4));
}

void FileHelper::writeString(const std::string& value) {
    writeZeroEnded(value, [this](char c) { writeChar(c); });
}

std::string FileHelper::readString(std::size_t maxLength) {
    return readZeroEnded<std::string>(maxLength, [this] { return static_cast<char>(readByte()); });
}

void FileHelper::writeWString(const std::u32string& value) {
    writeZeroEnded(value, [this](char32_t c) { writeWChar(c); });
}

std::u32string FileHelper::readWString(std::size_t maxLength) {
    return readZeroEnded<std::u32string>(maxLength, [this] { return readWChar(); });
}
