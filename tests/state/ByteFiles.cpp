// Byte-level file access for the state tests.
#include "ByteFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; an
    // unreadable file fails the test and yields an empty string.
    EXPECT_TRUE(in) << "cannot read " << path;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out) << "cannot write " << path;
}
