// The cipher against published and independently computed vectors, and its inverse.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "state/Rc5.h"

namespace {

using Block = std::array<unsigned char, 16>;

// Fills `size` bytes with first, first + 1 and so on; the rest stay 0. `size` must not exceed 16,
// the length of the block.
Block counting(int first, std::size_t size = 16) {
    Block block{};
    for (std::size_t i = 0; i < size; ++i) {
        block[i] = static_cast<unsigned char>(first + static_cast<int>(i));
    }
    return block;
}

// Takes two hex digits for each byte, first pair first, so "A467..." begins with bytes 164 and
// 103. The text must hold 32 digits.
Block fromHex(const char* hex) {
    Block block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<unsigned char>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
    }
    return block;
}

}  // namespace

// The published RC5-64/24/24 vector checks the 64-bit word arithmetic, key loading and schedule.
TEST(Rc5, MatchesThePublishedVectorFor64BitWords) {
    std::array<unsigned char, 24> key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<unsigned char>(i);
    }
    // Here key length and round count are arguments, which lets the published parameters run
    // through the same code as the game's own.
    std::vector<std::uint64_t> table = rc5::expandKey(key.data(), key.size(), 24);
    Block plain = counting(0);
    Block cipher{};
    rc5::encrypt(table, plain.data(), cipher.data());
    EXPECT_EQ(cipher, fromHex("A46772820EDBCE0235ABEA32AE7178DA"));
}

// The game's parameters, 20 rounds and a 32-byte key, against an independent implementation.
TEST(Rc5, MatchesTheKnownAnswerFor20RoundsAnd32ByteKey) {
    Block low = counting(0);
    Block high = counting(16);
    std::array<unsigned char, 32> key{};
    std::copy(low.begin(), low.end(), key.begin());
    std::copy(high.begin(), high.end(), key.begin() + 16);
    // The setup keeps the expanded key for the later calls, which take no key, so it has to come
    // first.
    RC5_SETUP(key.data());
    Block cipher{};
    RC5_ENCRYPT(low.data(), cipher.data());
    EXPECT_EQ(cipher, fromHex("BCD119BDC84B2F299998EA839FF6E6B6"));
}

TEST(Rc5, DecryptUndoesEncryptInPlace) {
    // The fixed seed makes each run use the same key and blocks, so a failing trial can be
    // repeated.
    std::mt19937 random(20240611);
    SCOPED_TRACE("seed 20240611");
    std::array<unsigned char, 32> key{};
    for (unsigned char& byte : key) {
        byte = static_cast<unsigned char>(random());
    }
    RC5_SETUP(key.data());
    for (int trial = 0; trial < 100; ++trial) {
        Block plain{};
        for (unsigned char& byte : plain) {
            byte = static_cast<unsigned char>(random());
        }
        Block block = plain;
        // Input and output are the same buffer, so the cipher must have read both halves of the
        // block before it writes either.
        RC5_ENCRYPT(block.data(), block.data());
        // Without this, a pair of functions that both leave the block unchanged would pass the
        // test.
        EXPECT_NE(block, plain);
        RC5_DECRYPT(block.data(), block.data());
        ASSERT_EQ(block, plain);
    }
}
