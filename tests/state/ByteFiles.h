// Whole-file helpers for the state tests that look at bytes.
#pragma once

#include <string>

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
