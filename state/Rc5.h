// The RC5-64/20/32 block cipher that enciphers record files, block by block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Prepares the process-wide expanded key table from a 32-byte key; the key last prepared is in force for
// every record file.
void RC5_SETUP(const unsigned char* key);
// Enciphers (deciphers) one 16-byte block with the table in force; `in` and `out` may be the same.
void RC5_ENCRYPT(const unsigned char* in, unsigned char* out);
void RC5_DECRYPT(const unsigned char* in, unsigned char* out);

// The 64-bit-word cipher for any round count and key length, behind the three functions above; kept
// apart so that the published vectors of other round counts and key lengths can check it.
namespace rc5 {

std::vector<std::uint64_t> expandKey(const unsigned char* key, std::size_t keyLength, int rounds);
void encrypt(const std::vector<std::uint64_t>& table, const unsigned char* in, unsigned char* out);
void decrypt(const std::vector<std::uint64_t>& table, const unsigned char* in, unsigned char* out);

}  // namespace rc5
