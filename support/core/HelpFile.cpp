/*
 * Splits help text into numbered topics and finds one by its number. ParseHelpText walks the
 * lines: a header closes the topic before it and opens a new one, and other lines go to a
 * TopicText that joins them into paragraphs. FindHelpTopic reads and parses the whole file on each
 * call, keeping nothing between calls.
 */
#include "support/core/HelpFile.h"

#include "support/core/CodePage.h"
#include "support/core/StrUtils.h"
#include "support/core/WholeFile.h"

#include <charconv>
#include <utility>

namespace {

// The topic a header line opens, or false for a line of text.
bool ParseHeader(std::string_view line, HelpTopic& topic)
{
    // Requiring a digit after "#" also keeps out "#-5", which from_chars would accept as a
    // negative number.
    if (line.size() < 2 || line[0] != '#' || line[1] < '0' || line[1] > '9')
        return false;
    const char* first = line.data() + 1;
    const char* last = line.data() + line.size();
    int context = 0;
    const auto [end, ec] = std::from_chars(first, last, context);
    // A number too large for int, or one followed directly by other text as in "#12abc", leaves
    // the line as ordinary text.
    if (ec != std::errc{} || end == first || !(end == last || *end == ' '))
        return false;
    topic.Context = context;
    topic.Title = std::string(end == last ? end : end + 1, last);
    return true;
}

// A line of a topic's text added to the text so far: a blank line ends the paragraph, and a line
// continues it after one blank, its own leading and trailing blanks dropped.
class TopicText {
public:
    void Add(std::string_view line)
    {
        line = TrimBlanks(line);
        if (line.empty()) {
            // Stays false while there is no text yet, so leading blank lines add nothing, and
            // several blank lines in a row make one break: "a", "b", "", "", "c" become "a
            // b\n\nc".
            FParagraphEnded = !FText.empty();
            return;
        }
        if (!FText.empty())
            FText += FParagraphEnded ? "\n\n" : " ";
        FParagraphEnded = false;
        FText += line;
    }
    std::string Take()
    {
        FParagraphEnded = false;
        return std::exchange(FText, {});
    }

private:
    std::string FText;
    bool FParagraphEnded = false;
};

} // namespace

std::vector<HelpTopic> ParseHelpText(std::string_view text)
{
    std::vector<HelpTopic> topics;
    TopicText body;
    auto finish = [&] {
        if (!topics.empty())
            topics.back().Text = body.Take();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Without this a header with no title, "#5" and CR, would fail the end test in
        // ParseHeader.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        pos = end + 1;
        HelpTopic topic;
        if (ParseHeader(line, topic)) {
            // Must run before push_back, because finish stores the collected text in the last
            // topic of the list.
            finish();
            topics.push_back(std::move(topic));
        } else if (!topics.empty()) {
            body.Add(line);
        }
    }
    // The last topic has no header after it to close it.
    finish();
    return topics;
}

// Leaves topic untouched unless the result is Found; every read outcome other than Done is
// reported as NoFile.
HelpLookup FindHelpTopic(const std::string& fileName, int context, HelpTopic& topic)
{
    std::string bytes;
    if (ReadWholeFile(fileName, MaxHelpFileBytes, bytes) != WholeFileRead::Done)
        return HelpLookup::NoFile;
    for (HelpTopic& t : ParseHelpText(Cp1251ToUtf8(bytes)))
        if (t.Context == context) {
            topic = std::move(t);
            return HelpLookup::Found;
        }
    return HelpLookup::NoTopic;
}
