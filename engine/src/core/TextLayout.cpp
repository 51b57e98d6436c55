// Greedy word wrapping over UTF-8 text.
#include "TextLayout.h"

namespace mv {

namespace {

// Splits text at newlines, then fills each line with as many words as the caller's measure
// function allows. Words are kept whole where they fit, and otherwise broken between UTF-8
// characters, so a multi-byte character is not cut.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::vector<std::string> splitCharacters(const std::string& word) {
    std::vector<std::string> characters;
    for (char c : word) {
        // A stray continuation byte at the start becomes its own entry, as there is nothing to
        // append it to.
        if (isContinuationByte(c) && !characters.empty()) {
            characters.back() += c;
        } else {
            characters.emplace_back(1, c);
        }
    }
    return characters;
}

std::vector<std::string> splitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (char c : paragraph) {
        // Runs of spaces count as one break, and leading or trailing ones vanish.
        if (c == ' ') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

void wrapParagraph(const std::string& paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    // Without wrapping the paragraph keeps its spaces exactly.
    if (maxWidth <= 0) {
        lines.push_back(paragraph);
        return;
    }
    std::string line;
    for (const std::string& word : splitWords(paragraph)) {
        // At one unit per character and a width of 10, "hello big world" becomes "hello big" and
        // "world".
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        if (measure(word) <= maxWidth) {
            line = word;
            continue;
        }
        for (const std::string& character : splitCharacters(word)) {
            // The empty check lets a character wider than the limit take a line of its own. What
            // remains of the word stays in `line`, where following words may join it.
            if (!line.empty() && measure(line + character) > maxWidth) {
                lines.push_back(line);
                line.clear();
            }
            line += character;
        }
    }
    // Pushed even when empty, so a blank paragraph keeps its line: "a\n\nb" gives three.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> wrapText(const std::string& utf8, int maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = utf8.find('\n', begin);
        wrapParagraph(utf8.substr(begin, end == std::string::npos ? std::string::npos : end - begin),
                      maxWidth, measure, lines);
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
    return lines;
}

}  // namespace mv
