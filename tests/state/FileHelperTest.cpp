// The record file: block sizes and padding, straddling values, typed round trips, the chained cipher
// and its failures.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "ByteFiles.h"
#include "engine/Ref.h"
#include "state/FileHelper.h"
#include "state/Rc5.h"
#include "support/TempFolder.h"

namespace {

// The default key for the tests that only need writing and reading to agree. The tests about keys
// pass others to setEncryption() or makeFile().
constexpr const char* kKey = "0123456789";

// Each test gets a folder and a path of its own. Most go through written(), which does a whole
// write run and returns the raw bytes, so the format can be checked without the reading half of
// FileHelper.
class FileHelperTest : public ::testing::Test {
protected:
    mv::Ref<FileHelper> makeFile(bool encrypted, const std::string& key = kKey) {
        return FileHelper::create(encrypted, key);
    }

    // Writes with `write`, closes, returns the bytes on disk.
    template <typename Write>
    std::string written(FileHelper& file, Write write) {
        // Not an ASSERT, because GoogleTest's fatal checks work only in functions that return
        // void.
        EXPECT_TRUE(file.startWrite(path_));
        write(file);
        // The file must be closed before its bytes are read, as a last block that is not full gets
        // its padding and reaches the disk only then.
        EXPECT_TRUE(file.close());
        return readBytes(path_);
    }

    TempFolder folder_;
    // Built from folder_, so it has to stay declared after it: members are initialised in order of
    // declaration.
    std::string path_ = folder_.file("record.bin");
};

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        // Appending one character at a time keeps zeros inside the result, where building from a C
        // string would stop at the first one.
        out += static_cast<char>(value);
    }
    return out;
}

}  // namespace

TEST_F(FileHelperTest, FileSizeIsTheStreamRoundedUpToWholeBlocks) {
    struct Case {
        const char* what;
        int byteCount;
        std::size_t fileSize;
    };
    // A full block gets no extra padding block: 16 bytes stay 16, while 17 need a second block and
    // give 32. An empty run leaves an empty file.
    for (Case c : {Case{"nothing", 0, 0}, Case{"one int", 4, 16}, Case{"exactly one block", 16, 16},
                   Case{"one byte more", 17, 32}}) {
        SCOPED_TRACE(c.what);
        mv::Ref<FileHelper> file = makeFile(true);
        std::string content = written(*file, [&](FileHelper& f) {
            for (int i = 0; i < c.byteCount; ++i) {
                f.writeByte(static_cast<std::uint8_t>(i + 1));
            }
        });
        EXPECT_EQ(content.size(), c.fileSize);
    }
}

TEST_F(FileHelperTest, UnencryptedFileIsThePlainStreamPaddedWithZeros) {
    mv::Ref<FileHelper> file = makeFile(false);
    std::string content = written(*file, [](FileHelper& f) {
        f.writeInt(0x04030201);
        f.writeString("");
        f.writeBool(true);
        // Wide characters take four bytes each, low byte first, and end with a four-byte zero.
        f.writeWString(U"ab");
    });
    std::string expected = bytes({1, 2, 3, 4, 0, 1, 'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0, 0, 0});
    // The values take 18 bytes, so 14 zeros fill up the second block.
    expected.resize(32, '\0');
    EXPECT_EQ(content, expected);
}

TEST_F(FileHelperTest, IntegerStraddlesTwoBlocksAndReadsBack) {
    mv::Ref<FileHelper> file = makeFile(false);
    std::string content = written(*file, [](FileHelper& f) {
        // Fourteen filler bytes leave room for two in the first block, so the four-byte integer is
        // split in the middle.
        for (int i = 0; i < 14; ++i) {
            f.writeByte(0xEE);
        }
        f.writeInt(0x44332211);
    });
    // Fatal, because substr() below would throw if the second block were absent.
    ASSERT_EQ(content.size(), 32u);
    // The low bytes go first: 0x11 and 0x22 end the first block, 0x33 and 0x44 begin the second.
    EXPECT_EQ(content.substr(14, 2), bytes({0x11, 0x22}));
    EXPECT_EQ(content.substr(16, 2), bytes({0x33, 0x44}));

    // Reading has to join the halves again, with the cipher also crossing from one block to the
    // next in the encrypted pass.
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        mv::Ref<FileHelper> chained = makeFile(encrypted);
        written(*chained, [](FileHelper& f) {
            for (int i = 0; i < 14; ++i) {
                f.writeByte(0xEE);
            }
            f.writeInt(-123456789);
        });
        ASSERT_TRUE(chained->startRead(path_));
        // Values have no position of their own in the stream, so the filler must be read away to
        // get to the integer.
        for (int i = 0; i < 14; ++i) {
            chained->readByte();
        }
        EXPECT_EQ(chained->readInt(), -123456789);
        chained->close();
    }
}

TEST_F(FileHelperTest, EveryTypedValueRoundTripsThroughTheCipher) {
    mv::Ref<FileHelper> file = makeFile(true);
    written(*file, [](FileHelper& f) {
        f.writeByte(250);
        f.writeChar(static_cast<char>(-5));
        f.writeBool(true);
        f.writeBool(false);
        // The smallest int, written as a subtraction because 2147483648 does not fit an int
        // literal.
        f.writeInt(-2147483647 - 1);
        f.writeFloat(-1.25f);
        // Needs 33 bits, so the loss of the top one shows when it is read back.
        f.writeTime(0x1'2345'6789);
        f.writeLongLong(-9'000'000'000'000'000'000LL);
        f.writeWChar(U'Ж');
        // Longer than 16 bytes and partly multi-byte text, so the string crosses block borders.
        f.writeString("ЧАСЫ and more than one block of text");
        f.writeWString(U"время");
        f.write(7);
    });
    // The stream carries no type marks, so the reads must repeat the writes in the same order and
    // with the same types.
    ASSERT_TRUE(file->startRead(path_));
    EXPECT_EQ(file->readByte(), 250);
    EXPECT_EQ(file->readChar(), -5);
    EXPECT_TRUE(file->readBool());
    EXPECT_FALSE(file->readBool());
    EXPECT_EQ(file->readInt(), -2147483647 - 1);
    EXPECT_EQ(file->readFloat(), -1.25f);
    EXPECT_EQ(file->readTime(), 0x2345'6789);  // only the low 32 bits are kept
    EXPECT_EQ(file->readLongLong(), -9'000'000'000'000'000'000LL);
    EXPECT_EQ(file->readWChar(), U'Ж');
    EXPECT_EQ(file->readString(), "ЧАСЫ and more than one block of text");
    EXPECT_EQ(file->readWString(), U"время");
    EXPECT_EQ(file->read(), 7);
    file->close();
}

TEST_F(FileHelperTest, StringsReadBackCutAtAZero) {
    mv::Ref<FileHelper> file = makeFile(true);
    written(*file, [](FileHelper& f) {
        // The explicit length keeps the inner zero and what follows it; all five characters are
        // written, then the closing zero.
        f.writeString(std::string("ab\0cd", 5));
        f.writeWString(std::u32string(U"x\0y", 3));
    });
    ASSERT_TRUE(file->startRead(path_));
    EXPECT_EQ(file->readString(), "ab");
    // The first read stopped at the inner zero, so the rest of the same string comes out as a
    // second one. One write of such text therefore shifts all later reads.
    EXPECT_EQ(file->readString(), "cd");
    EXPECT_EQ(file->readWString(), U"x");
    file->close();
}

// Each block is the cipher of the plain block XORed with the previous cipher block (zeros first); the
// last block's padding enters the cipher as zeros.
TEST_F(FileHelperTest, BlocksAreChainedAndPaddingIsEncipheredAsZeros) {
    mv::Ref<FileHelper> file = makeFile(true);
    // 16 + 16 + 3 characters make 35 bytes, so the file has three blocks and the last 13 bytes are
    // padding.
    std::string plain(16, 'A');
    plain += "BBBBBBBBBBBBBBBB";
    plain += "CCC";
    std::string content = written(*file, [&](FileHelper& f) {
        for (char c : plain) {
            f.writeChar(c);
        }
    });
    ASSERT_EQ(content.size(), 48u);
    EXPECT_NE(content.substr(0, 16), content.substr(16, 16)) << "equal plain blocks must not show";

    // All zeros to begin with, as the first block has no cipher block before it.
    std::array<unsigned char, 16> previous{};
    for (int block = 0; block < 3; ++block) {
        std::array<unsigned char, 16> decrypted{};
        // Takes no key, so it relies on the one set up through the FileHelper above. The result is
        // still XORed with the previous cipher block.
        RC5_DECRYPT(reinterpret_cast<const unsigned char*>(content.data()) + 16 * block, decrypted.data());
        for (int i = 0; i < 16; ++i) {
            int position = 16 * block + i;
            if (position < static_cast<int>(plain.size())) {
                EXPECT_EQ(decrypted[i] ^ previous[i], static_cast<unsigned char>(plain[position]))
                    << position;
            } else {
                // From position 35 on, the decrypted byte itself is zero, with no XOR to undo.
                EXPECT_EQ(decrypted[i], 0) << "padding at " << position;
            }
        }
        // Keeps the cipher bytes from the file, not the decrypted ones, because those are what the
        // next block was XORed with.
        std::copy_n(content.data() + 16 * block, 16, previous.begin());
    }
}

TEST_F(FileHelperTest, SameKeyAndValuesGiveTheSameFileAnotherKeyDoesNot) {
    auto writeValues = [](FileHelper& f) {
        f.writeInt(42);
        f.writeString("1.1");
    };
    mv::Ref<FileHelper> file = makeFile(true);
    std::string first = written(*file, writeValues);
    // The second run uses the same object, so the chain has to begin from zeros again at each
    // startWrite().
    EXPECT_EQ(written(*file, writeValues), first);
    file->setEncryption(true, "9999999999");
    EXPECT_NE(written(*file, writeValues), first);
}

TEST_F(FileHelperTest, OnlyTheFirst32KeyBytesCount) {
    // Exactly 32 characters: ten digits and the letters a to v.
    std::string key32 = "0123456789abcdefghijklmnopqrstuv";
    auto writeValues = [](FileHelper& f) { f.writeInt(42); };
    mv::Ref<FileHelper> file = makeFile(true, key32);
    std::string expected = written(*file, writeValues);
    file->setEncryption(true, key32 + "and then some more");
    EXPECT_EQ(written(*file, writeValues), expected);
}

TEST_F(FileHelperTest, ReadingPastTheDataGivesZeros) {
    // An empty file still opens, unlike a missing one, and each read from it gives zero.
    writeBytes(path_, "");
    mv::Ref<FileHelper> file = makeFile(true);
    ASSERT_TRUE(file->startRead(path_));
    EXPECT_EQ(file->bytesLeft(), 0);
    EXPECT_EQ(file->readInt(), 0);
    EXPECT_FALSE(file->readBool());
    EXPECT_EQ(file->readString(), "");
    file->close();

    // A trailing partial block is not a block: it reads as missing.
    writeBytes(path_, std::string(16, '\x01') + "xyz");
    mv::Ref<FileHelper> plain = makeFile(false);
    ASSERT_TRUE(plain->startRead(path_));
    // The file has 19 bytes but only its one whole block counts.
    EXPECT_EQ(plain->bytesLeft(), 16);
    EXPECT_EQ(plain->readInt(), 0x01010101);
    EXPECT_EQ(plain->bytesLeft(), 12);
    // Eight bytes and then four use up the remaining 12.
    plain->readLongLong();
    plain->readInt();
    EXPECT_EQ(plain->bytesLeft(), 0);
    EXPECT_EQ(plain->readInt(), 0);
    plain->close();
}

TEST_F(FileHelperTest, RunsDoNotOverlapAndMissingFilesDoNotOpen) {
    mv::Ref<FileHelper> file = makeFile(true);
    EXPECT_FALSE(file->startRead(folder_.file("missing.bin")));
    EXPECT_FALSE(file->isOpen());
    file->writeInt(5);  // no run: does nothing
    EXPECT_EQ(file->readInt(), 0);

    ASSERT_TRUE(file->startWrite(path_));
    EXPECT_FALSE(file->startWrite(path_));
    // A refused start must not disturb the open run: the integer written next still arrives and
    // fills one block of 16.
    EXPECT_FALSE(file->startRead(path_));
    file->writeInt(5);
    EXPECT_TRUE(file->close());
    EXPECT_EQ(std::filesystem::file_size(path_), 16u);
}

TEST_F(FileHelperTest, FlushWritesTheCurrentBlockEvenWhenEmpty) {
    mv::Ref<FileHelper> file = makeFile(false);
    std::string content = written(*file, [](FileHelper& f) {
        f.writeByte(9);
        f.flush();
        f.flush();
    });
    // The first flush pads the 9 to a whole block, the second adds a block of zeros, and close()
    // adds nothing: 1 + 31 bytes.
    EXPECT_EQ(content, bytes({9}) + std::string(31, '\0'));
}

TEST_F(FileHelperTest, CloseReportsAWriteThatDidNotReachTheDisk) {
    // On Linux this device can be opened like a file but fails each write as if the disk were
    // full; elsewhere the test is skipped.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    mv::Ref<FileHelper> file = makeFile(true);
    ASSERT_TRUE(file->startWrite("/dev/full"));
    // The 4000 bytes may sit in a buffer for a while, so the error may turn up only at the end,
    // and close() has to report it.
    for (int i = 0; i < 1000; ++i) {
        file->writeInt(i);
    }
    EXPECT_FALSE(file->close());
}
