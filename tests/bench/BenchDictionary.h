#pragma once
// Dictionaries of a given size for the window benchmarks: every text of a form of the geometry
// window's size (FormTexts) among phrases of Cyrillic words, spread over the file.

#include "support/core/CodePage.h"
#include "support/core/brvTranslator.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// A word of Cyrillic letters, so that sources differ from their first letters on as real ones do.
inline std::string Word(std::mt19937& random)
{
    std::string word;
    const int length = 3 + int(random() % 9);
    for (int i = 0; i < length; ++i)
        AppendUtf8(word, char32_t(U'а' + random() % 32));
    return word;
}

inline std::string Phrase(std::mt19937& random)
{
    std::string phrase = Word(random);
    for (int i = int(random() % 4); i > 0; --i)
        phrase += " " + Word(random);
    return phrase;
}

// The form's texts, each also a source of the dictionary.
inline std::vector<std::string> FormTexts()
{
    std::mt19937 random(7);
    std::vector<std::string> texts;
    for (int i = 0; i < 120; ++i)
        texts.push_back(Phrase(random));
    return texts;
}

// A dictionary of `lines` lines holding every text of the form, spread over it; loaded.
inline void LoadTestDictionary(int lines)
{
    std::mt19937 random(11);
    const std::vector<std::string> texts = FormTexts();
    std::string content;
    for (int i = 0; i < lines; ++i) {
        const std::string source =
            i % (lines / int(texts.size())) == 0 && i / (lines / int(texts.size())) < int(texts.size())
                ? texts[i / (lines / int(texts.size()))]
                : Phrase(random);
        content += "\"" + source + "\"=\"" + Phrase(random) + "\"\r\n";
    }
    char name[] = "/tmp/zalbo_bench_dict_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        std::abort();
    const std::string bytes = Utf8ToCp1251(content);
    if (write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        std::abort();
    close(fd);
    LoadDictionary(name);
    std::remove(name);
}
