// A record file: a stream of typed values laid into 16-byte blocks, optionally enciphered with RC5 in
// cipher-block-chaining mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/Object.h"

class FileHelper : public mv::Object {
public:
    static constexpr int kBlockSize = 16;
    static constexpr int kKeySize = 32;
    // A string read stops here even without its zero byte, so that no file can make one grow for ever.
    static constexpr std::size_t kMaxStringLength = 4096;

    // Null when memory is exhausted; no file is open yet.
    static FileHelper* create(bool encrypted, const std::string& key);
    ~FileHelper() override;

    // Prepares the key and replaces the process-wide cipher table, even when unencrypted.
    void setEncryption(bool encrypted, const std::string& key);

    // Both refuse while a run is open and when the file cannot be opened.
    [[nodiscard]] bool startRead(const std::string& path);
    [[nodiscard]] bool startWrite(const std::string& path);
    // Pads and writes the last block of a writing run, then closes the file. False when any block of
    // the run failed to reach the file (disk full, I/O error) or, reading, failed to come from it (an
    // I/O error, not the end of the data).
    bool close();
    // Pads and writes the current block whatever it holds, keeping the file open.
    void flush();
    // Forgets the run's position, block and chaining value; the file stays as it is.
    void reset();

    [[nodiscard]] bool isOpen() const { return file_ != nullptr; }
    // Reading: the bytes still to come, whole blocks left in the file plus the rest of the current
    // block. A loader bounds every count it reads by this before trusting it.
    [[nodiscard]] std::int64_t bytesLeft() const;

    void writeByte(std::uint8_t value);
    std::uint8_t readByte();
    void write(std::uint8_t value) { writeByte(value); }
    std::uint8_t read() { return readByte(); }
    void writeChar(char value);
    signed char readChar();
    void writeBool(bool value);
    bool readBool();
    void writeInt(std::int32_t value);
    std::int32_t readInt();
    void writeFloat(float value);
    float readFloat();
    // Only the low 32 bits of the calendar time are kept.
    void writeTime(std::time_t value);
    std::time_t readTime();
    void writeLongLong(std::int64_t value);
    std::int64_t readLongLong();
    void writeWChar(char32_t value);
    char32_t readWChar();
    // Zero-terminated, no length: a string holding a zero reads back cut there, and one longer than
    // `maxLength` reads back cut at that length, the rest of it left unread.
    void writeString(const std::string& value);
    std::string readString(std::size_t maxLength = kMaxStringLength);
    void writeWString(const std::u32string& value);
    std::u32string readWString(std::size_t maxLength = kMaxStringLength);

private:
    using Block = std::array<std::uint8_t, kBlockSize>;

    FileHelper() = default;

    bool startRun(const std::string& path, bool readMode);
    void clearRun();
    void writeLittleEndian(std::uint64_t value, int bytes);
    std::uint64_t readLittleEndian(int bytes);
    // The single-block steps: the chained cipher on `blockBuffer_`, then the file transfer.
    void encryptblock();
    void decryptblock();
    void writeBlock();
    [[nodiscard]] bool readBlock();
    void padBlock();

    std::FILE* file_ = nullptr;
    bool encrypted_ = false;
    std::array<std::uint8_t, kKeySize> key_{};
    std::int64_t position_ = 0;
    bool readMode_ = false;
    int fill_ = 0;
    Block blockBuffer_{};
    Block chainBlock_{};
    std::int64_t fileSize_ = 0;
    bool transferFailed_ = false;
};
