// Walks the frames of an MP3 file and checks that every header is valid and the frames fill the file.
#pragma once

#include <string>

namespace mv::content {

struct Mp3Scan {
    int frames = 0;
    int sampleRate = 0;
    double seconds = 0.0;
    std::string fault;  // empty when the file is a clean run of frames
};

// The file may open with an ID3v2 tag and end with an ID3v1 tag; everything between must be whole
// MPEG audio layer III frames of one sample rate.
Mp3Scan scanMp3(const std::string& bytes);

}  // namespace mv::content
