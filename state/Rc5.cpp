// RC5 with 64-bit words: key schedule, encryption and its inverse.
#include "state/Rc5.h"

#include <algorithm>
#include <bit>

namespace rc5 {

namespace {

constexpr std::uint64_t kP64 = 0xB7E151628AED2A6BULL;
constexpr std::uint64_t kQ64 = 0x9E3779B97F4A7C15ULL;
constexpr std::size_t kWordBytes = 8;

// Only the low six bits of a 64-bit rotation amount count.
std::uint64_t rotateLeft(std::uint64_t value, std::uint64_t amount) {
    return std::rotl(value, static_cast<int>(amount & 63));
}

std::uint64_t rotateRight(std::uint64_t value, std::uint64_t amount) {
    return std::rotr(value, static_cast<int>(amount & 63));
}

// Walks from the last byte down so that byte 0 ends up lowest, the same order on any machine;
// storeWord() is its inverse.
std::uint64_t loadWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = kWordBytes; i-- > 0;) {
        word = (word << 8) | bytes[i];
    }
    return word;
}

void storeWord(std::uint64_t word, unsigned char* bytes) {
    for (std::size_t i = 0; i < kWordBytes; ++i) {
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    }
}

int roundsOf(const std::vector<std::uint64_t>& table) {
    // The table holds two words for the whitening and two per round, so 42 words give 42 / 2 - 1 =
    // 20 rounds.
    return static_cast<int>(table.size() / 2) - 1;
}

}  // namespace

std::vector<std::uint64_t> expandKey(const unsigned char* key, std::size_t keyLength, int rounds) {
    // Rounds up to whole words: 32 bytes give 4. An empty key still gets one zero word, which
    // keeps the modulo by `words.size()` below from dividing by zero.
    std::vector<std::uint64_t> words(std::max<std::size_t>(1, (keyLength + kWordBytes - 1) / kWordBytes), 0);
    for (std::size_t i = keyLength; i-- > 0;) {
        words[i / kWordBytes] = (words[i / kWordBytes] << 8) | key[i];
    }

    std::vector<std::uint64_t> table(2 * static_cast<std::size_t>(rounds) + 2);
    table[0] = kP64;
    for (std::size_t i = 1; i < table.size(); ++i) {
        table[i] = table[i - 1] + kQ64;
    }

    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::size_t i = 0;
    std::size_t j = 0;
    // Three passes over the longer array: with 42 table words and 4 key words that is 126 steps,
    // so each key word is stirred in many times.
    for (std::size_t step = 0; step < 3 * std::max(table.size(), words.size()); ++step) {
        a = table[i] = rotateLeft(table[i] + a + b, 3);
        // Uses the `a` set on the line above, so these two lines cannot be swapped; the sum also
        // decides how far the word is rotated.
        b = words[j] = rotateLeft(words[j] + a + b, a + b);
        i = (i + 1) % table.size();
        j = (j + 1) % words.size();
    }
    return table;
}

void encrypt(const std::vector<std::uint64_t>& table, const unsigned char* in, unsigned char* out) {
    // Both words are loaded before anything is stored, which is what lets `in` and `out` be the
    // same block.
    std::uint64_t a = loadWord(in) + table[0];
    std::uint64_t b = loadWord(in + kWordBytes) + table[1];
    for (int round = 1; round <= roundsOf(table); ++round) {
        a = rotateLeft(a ^ b, b) + table[2 * round];
        b = rotateLeft(b ^ a, a) + table[2 * round + 1];
    }
    storeWord(a, out);
    storeWord(b, out + kWordBytes);
}

void decrypt(const std::vector<std::uint64_t>& table, const unsigned char* in, unsigned char* out) {
    std::uint64_t a = loadWord(in);
    std::uint64_t b = loadWord(in + kWordBytes);
    for (int round = roundsOf(table); round >= 1; --round) {
        // Undoes the round backwards: `b` was made last, from the new `a`, so it has to be
        // restored first, while that `a` is still at hand.
        b = rotateRight(b - table[2 * round + 1], a) ^ a;
        a = rotateRight(a - table[2 * round], b) ^ b;
    }
    storeWord(a - table[0], out);
    storeWord(b - table[1], out + kWordBytes);
}

}  // namespace rc5

namespace {

constexpr std::size_t kKeyLength = 32;
constexpr int kRounds = 20;

// One table for the whole process: only one key is in force at a time.
std::vector<std::uint64_t>& processTable() {
    // Sized for 20 rounds from the start, because the ciphers take their round count from the
    // table's size.
    static std::vector<std::uint64_t> table(2 * kRounds + 2, 0);
    return table;
}

}  // namespace

void RC5_SETUP(const unsigned char* key) {
    // Reads exactly 32 bytes, so the caller's buffer must be at least that long; FileHelper passes
    // its fixed, zero-filled array.
    processTable() = rc5::expandKey(key, kKeyLength, kRounds);
}

void RC5_ENCRYPT(const unsigned char* in, unsigned char* out) {
    rc5::encrypt(processTable(), in, out);
}

void RC5_DECRYPT(const unsigned char* in, unsigned char* out) {
    rc5::decrypt(processTable(), in, out);
}
