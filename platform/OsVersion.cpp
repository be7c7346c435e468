/*
 * Pairs the kernel release with a readable system name. QueryOsVersion asks uname first and raises
 * on failure, then passes the os-release paths to ReadOsPrettyName, which hands the text of the
 * first file it can open to the line parser. Quotes and escapes are resolved last, on the value
 * alone.
 */
#include "OsVersion.h"

#include "OsError.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace {

const char DefaultPrettyName[] = "Linux";

// An os-release value: unquoted, or in single quotes (taken literally), or in
// double quotes where a backslash escapes $ " \ and `.
std::string UnquoteValue(std::string_view Value)
{
    // Trimmed before quotes are read, so blanks inside closing quotes survive while a carriage
    // return at the line's end goes.
    while (!Value.empty() && (Value.back() == ' ' || Value.back() == '\t' || Value.back() == '\r'))
        Value.remove_suffix(1);
    std::string Result;
    // The quote character now open, or 0 outside quotes; quotes may open mid-value, so a"b c"d
    // gives ab cd.
    char Quote = 0;
    for (size_t Index = 0; Index < Value.size(); ++Index) {
        const char Character = Value[Index];
        if (Quote == 0 && (Character == '"' || Character == '\'')) {
            Quote = Character;
        } else if (Quote != 0 && Character == Quote) {
            Quote = 0;
        } else if (Quote != '\'' && Character == '\\' && Index + 1 < Value.size()) {
            const char Next = Value[Index + 1];
            // Inside double quotes "a\$b\n" becomes a$b\n: the backslash before n is kept.
            if (Quote == 0 || Next == '$' || Next == '"' || Next == '\\' || Next == '`') {
                Result += Next;
                ++Index;
            } else {
                Result += Character;
            }
        } else {
            Result += Character;
        }
    }
    return Result;
}

} // namespace

const std::vector<std::string> OsReleaseFiles = {"/etc/os-release", "/usr/lib/os-release"};

std::string ParseOsReleasePrettyName(std::string_view Content)
{
    std::string PrettyName;
    while (!Content.empty()) {
        const size_t End = Content.find('\n');
        std::string_view Line = Content.substr(0, End);
        // A last line without a newline must empty Content here, since npos + 1 wraps to 0 and the
        // loop would never end.
        Content = End == std::string_view::npos ? std::string_view() : Content.substr(End + 1);
        while (!Line.empty() && (Line.front() == ' ' || Line.front() == '\t'))
            Line.remove_prefix(1);
        constexpr std::string_view Key = "PRETTY_NAME=";
        if (Line.substr(0, Key.size()) == Key)
            PrettyName = UnquoteValue(Line.substr(Key.size()));  // a later assignment wins, as in a shell
    }
    return PrettyName;
}

std::string ReadOsPrettyName(const std::vector<std::string> &Files)
{
    for (const std::string &File : Files) {
        std::ifstream Stream(File, std::ios::binary);
        // A file that exists but cannot be opened is passed over like a missing one.
        if (!Stream)
            continue;
        std::ostringstream Content;
        Content << Stream.rdbuf();
        const std::string PrettyName = ParseOsReleasePrettyName(Content.str());
        return PrettyName.empty() ? DefaultPrettyName : PrettyName;
    }
    return DefaultPrettyName;
}

TOsVersion QueryOsVersion()
{
    utsname Names;
    if (uname(&Names) != 0)
        RaiseLastOsError();
    return TOsVersion{Names.release, ReadOsPrettyName(OsReleaseFiles)};
}
