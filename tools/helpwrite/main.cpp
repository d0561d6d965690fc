// helpwrite OUTPUT SOURCE...: joins the help topic sources (UTF-8, each starting with its topic
// header line, see support/core/HelpFile.h) into the help file, in Windows-1251 with CR LF line
// ends. A source with text before its first header, a topic number given twice or a character
// that Windows-1251 lacks stops the build.

#include "support/core/CodePage.h"
#include "support/core/HelpFile.h"
#include "support/core/WholeFile.h"

#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

int Fail(const std::string& message)
{
    std::cerr << "helpwrite: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Fail("usage: helpwrite OUTPUT SOURCE...");
    std::string text;
    std::set<int> contexts;
    for (int i = 2; i < argc; ++i) {
        std::string source;
        if (ReadWholeFile(argv[i], MaxHelpFileBytes, source) != WholeFileRead::Done)
            return Fail(std::string("cannot read ") + argv[i]);
        if (!source.starts_with('#') || ParseHelpText(source).empty())
            return Fail(std::string(argv[i]) + " does not begin with a topic header");
        for (const HelpTopic& topic : ParseHelpText(source))
            if (!contexts.insert(topic.Context).second)
                return Fail("topic " + std::to_string(topic.Context) + " given twice");
        if (Cp1251ToUtf8(Utf8ToCp1251(source)) != source)
            return Fail(std::string(argv[i]) + " holds a character that Windows-1251 lacks");
        for (char c : source) {
            if (c == '\r')
                continue;
            if (c == '\n')
                text += '\r';
            text += c;
        }
        if (!text.ends_with('\n'))
            text += "\r\n";
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << Utf8ToCp1251(text);
    out.close();
    if (!out)
        return Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
