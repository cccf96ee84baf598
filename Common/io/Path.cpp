/*
 * Implements each path operation once as a template over std::string or std::u16string and exposes
 * it through pairs of public overloads, most of which only forward their arguments. The helpers
 * build on each other: LastSeparator underlies the folder and name splits, AppendOf joins text for
 * RenameFileOf and RelativePathOf, and RemoveSeparatorOf feeds SplitLast. CommonPrefixOf decides
 * where RelativePathOf starts counting folders. No state is shared, so every result depends only
 * on the arguments. The extension helpers always split on backslash and slash, whatever separator
 * set callers pass elsewhere.
 */
#include "Common/io/Path.h"

namespace Path {
namespace {

// Every operation is written once over the text type; the public functions
// are its 8-bit and 16-bit forms.
template <typename Text>
using CharOf = typename Text::value_type;

template <typename Text>
Text Literal(const char* ascii)
{
    // Widens each ASCII byte to the text's character type, so one narrow literal serves 8-bit and
    // 16-bit text alike.
    return Text(ascii, ascii + std::char_traits<char>::length(ascii));
}

template <typename Text>
Text BothSeparators()
{
    return Literal<Text>("\\/");
}

template <typename Text>
CharOf<Text> FirstSeparator(const Text& separators)
{
    // An empty separator set still yields a backslash, so functions that insert a separator always
    // insert a character.
    return separators.empty() ? CharOf<Text>('\\') : separators[0];
}

template <typename Char>
unsigned FoldCase(Char c)
{
    // Going through the unsigned type keeps a char of 0x80 or more in 0..255 instead of negative;
    // 16-bit units above 0xFF come back unchanged.
    const unsigned u = static_cast<std::make_unsigned_t<Char>>(c);
    // Adding 32 lowers upper-case letters, so 'A' (65) folds to 'a' (97); lower-case letters and
    // other characters fold to themselves.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return u + 32;
    }
    return u;
}

template <typename Text>
bool Separator(CharOf<Text> c, const Text& separators)
{
    return separators.find(c) != Text::npos;
}

// Index of the last separator; npos when none.
template <typename Text>
size_t LastSeparator(const Text& path, const Text& separators)
{
    return path.find_last_of(separators);
}

template <typename Text>
int32_t FindSeparatorIn(const Text& path, int32_t start, const Text& separators)
{
    // A negative start searches from 0, and a start past the end finds nothing and gives -1.
    const size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    const size_t found = path.find_first_of(separators, from);
    return found == Text::npos ? -1 : static_cast<int32_t>(found);
}

template <typename Text>
Text RemoveFileSpecOf(const Text& path, const Text& separators)
{
    const size_t last = LastSeparator(path, separators);
    return last == Text::npos ? path : path.substr(0, last);
}

template <typename Text>
Text FileNameOf(const Text& path, const Text& separators)
{
    const size_t last = LastSeparator(path, separators);
    return last == Text::npos ? path : path.substr(last + 1);
}

template <typename Text>
bool EndsInSeparator(const Text& path, const Text& separators)
{
    return !path.empty() && Separator(path.back(), separators);
}

template <typename Text>
Text AppendOf(const Text& folder, const Text& name, const Text& separators)
{
    Text result = folder;
    // No separator follows an empty folder, so "" and "b" give "b"; "C:\a" and "\b.txt" give
    // "C:\a", one inserted separator and "b.txt", that is "C:\a\b.txt".
    if (!folder.empty() && !EndsInSeparator(folder, separators)) {
        result += FirstSeparator(separators);
    }
    if (!name.empty() && Separator(name[0], separators)) {
        // Only the first character is skipped, so a name that begins with two separators keeps one
        // of them.
        result.append(name, 1);
    } else {
        result += name;
    }
    return result;
}

template <typename Text>
Text AddSeparatorOf(const Text& path, const Text& separators)
{
    return EndsInSeparator(path, separators) ? path : path + FirstSeparator(separators);
}

template <typename Text>
Text RemoveSeparatorOf(const Text& path, const Text& separators)
{
    // Only one trailing separator goes: "C:\a\\" becomes "C:\a\".
    return EndsInSeparator(path, separators) ? path.substr(0, path.size() - 1) : path;
}

// ParentDir (wantParent) and LastComponent share everything but the side of
// the last separator they keep.
template <typename Text>
Text SplitLast(const Text& path, const Text& separators, bool wantParent)
{
    if (path.empty()) {
        return path;
    }
    // Trace: "C:\a\b\" trims to "C:\a\b", whose last separator is at index 4, so the parent is
    // "C:\a" and the last component "b".
    const Text trimmed = RemoveSeparatorOf(path, separators);
    const size_t last = LastSeparator(trimmed, separators);
    if (last != Text::npos) {
        return wantParent ? trimmed.substr(0, last) : trimmed.substr(last + 1);
    }
    // With no separator left, "C:\" trims to the too-short "C:", so both functions return "C:\";
    // "abc" has three characters and is returned as it is.
    return trimmed.size() > 2 ? trimmed : path;
}

// Index of the extension's dot; npos when the file name has none.
template <typename Text>
size_t ExtensionDot(const Text& path)
{
    // The last dot counts only when no backslash or slash follows it: "d.x\f" has its dot at 1 and
    // a separator at 3, so it has no extension, while "d\f.txt" yields the dot at 3.
    const size_t dot = path.find_last_of(CharOf<Text>('.'));
    const size_t separator = LastSeparator(path, BothSeparators<Text>());
    if (dot == Text::npos || (separator != Text::npos && separator > dot)) {
        return Text::npos;
    }
    return dot;
}

template <typename Text>
Text RemoveExtensionOf(const Text& path)
{
    const size_t dot = ExtensionDot(path);
    return dot == Text::npos ? path : path.substr(0, dot);
}

template <typename Text>
Text ExtensionOf(const Text& path)
{
    const size_t dot = ExtensionDot(path);
    // A trailing dot, as in "name.", gives an empty extension.
    return dot == Text::npos || dot + 1 == path.size() ? Text() : path.substr(dot + 1);
}

template <typename Text>
Text RenameFileOf(const Text& path, const Text& newName, const Text& separators)
{
    // A bare "old.txt" becomes newName itself; "C:\a\old.txt" is cut to "C:\a" and joined, giving
    // "C:\a\new.txt".
    if (LastSeparator(path, separators) == Text::npos) {
        return newName;
    }
    return AppendOf(RemoveFileSpecOf(path, separators), newName, separators);
}

template <typename Text>
bool IsRelativeOf(const Text& path, const Text& separators)
{
    // One character or none cannot hold a drive or a network prefix, so it counts as relative, a
    // lone separator included.
    if (path.size() < 2) {
        return true;
    }
    const bool network = Separator(path[0], separators) && Separator(path[1], separators);
    // Only the second character is tested for ':', so "C:x" and "C:\x" are both absolute.
    return !network && path[1] != ':';
}

template <typename Text>
bool IsValidFileNameOf(const Text& name)
{
    return !name.empty() && name.find_first_of(Literal<Text>("/\":*?")) == Text::npos;
}

template <typename Text>
bool StartsWithOf(const Text& text, const Text& prefix)
{
    // An empty prefix is found at 0 and always matches; a prefix found only later in the text
    // gives false.
    return text.find(prefix) == 0;
}

template <typename Char>
bool SameCharacter(Char a, Char b)
{
    if (FoldCase(a) == FoldCase(b)) {
        return true;
    }
    // 8-bit paths also take a backslash and a slash for the same separator.
    if constexpr (sizeof(Char) == 1) {
        return (a == '\\' || a == '/') && (b == '\\' || b == '/');
    }
    // 16-bit text compares separators only through FoldCase, so backslash and slash stay different
    // there.
    return false;
}

template <typename Text>
Text CommonPrefixOf(const Text& a, const Text& b, const Text& separators)
{
    if (a.empty() || b.empty()) {
        return Text();
    }
    // Case-insensitively equal 8-bit paths return a whole, trailing separator included;
    // CompareNoCase does not match backslash against slash, so such pairs take the component walk.
    if constexpr (sizeof(CharOf<Text>) == 1) {
        if (CompareNoCase(a, b)) {
            return a;
        }
    }
    Text result;
    size_t start = 0;  // components that matched end at the same index in both
    for (;;) {
        const int32_t separatorA = FindSeparatorIn(a, static_cast<int32_t>(start), separators);
        const int32_t separatorB = FindSeparatorIn(b, static_cast<int32_t>(start), separators);
        const size_t endA = separatorA < 0 ? a.size() : static_cast<size_t>(separatorA);
        const size_t endB = separatorB < 0 ? b.size() : static_cast<size_t>(separatorB);
        // Components of different length cannot match, and because matched components end at the
        // same index in both paths, start stays valid for a and b alike.
        if (endA != endB) {
            break;
        }
        bool equal = true;
        for (size_t i = start; i < endA && equal; ++i) {
            equal = SameCharacter(a[i], b[i]);
        }
        if (!equal) {
            break;
        }
        // The kept text is a's spelling, followed by the set's first separator whichever separator
        // stood in the paths.
        result.append(a, start, endA - start);
        result += FirstSeparator(separators);
        // A component that reaches the end of either path is the last one that can match.
        if (separatorA < 0 || separatorB < 0) {
            break;
        }
        start = endA + 1;
    }
    // Trace: "C:\a\b" and "c:\A\x" match "C:" and "a", giving "C:\a\"; "b" and "x" differ, and
    // with five characters the trailing separator goes, leaving "C:\a". A result of three or fewer
    // characters, such as "C:\", keeps it.
    return result.size() > 3 ? RemoveSeparatorOf(result, separators) : result;
}

template <typename Text>
Text NormalizeOf(const Text& path, bool isFolder, const Text& separators)
{
    const int32_t firstSeparator = FindSeparatorIn(path, 0, separators);
    // A path without any separator has no head or folders to resolve and is returned as is.
    if (path.empty() || firstSeparator < 0) {
        return path;
    }
    const CharOf<Text> separator = FirstSeparator(separators);

    // The head is never resolved: a drive such as "C:" (or nothing) before
    // the first separator, or "\\server" of a network path.
    size_t headEnd = static_cast<size_t>(firstSeparator);
    Text head = path.substr(0, headEnd);
    // With two leading separators the head runs to the separator after the server name and is
    // rebuilt with the set's first separator, so "//srv/share" gets the head "\\srv"; a bare
    // server path with no further separator comes back unchanged.
    if (path.size() >= 2 && Separator(path[0], separators) && Separator(path[1], separators)) {
        const int32_t serverEnd = FindSeparatorIn(path, 2, separators);
        if (serverEnd < 0) {
            return path;
        }
        headEnd = static_cast<size_t>(serverEnd);
        head = Text(2, separator) + path.substr(2, headEnd - 2);
    }

    Text result;
    size_t componentEnd = path.size();
    // For a file, the text after the last separator goes into the result first and is never
    // checked for "." or "..".
    if (!isFolder) {
        componentEnd = LastSeparator(path, separators);
        result = path.substr(componentEnd + 1);
    }
    int pendingLevels = 0;
    // Walks backwards down to headEnd itself, so the separator that ends the head also closes the
    // first folder; each separator found ends the component after it, and a counted ".." cancels
    // the next real folder met further left.
    for (size_t i = componentEnd; i-- > headEnd;) {
        if (!Separator(path[i], separators)) {
            continue;
        }
        const Text component = path.substr(i + 1, componentEnd - i - 1);
        componentEnd = i;
        if (component.empty() || component == Literal<Text>(".")) {
            continue;
        }
        if (component == Literal<Text>("..")) {
            ++pendingLevels;
        } else if (pendingLevels > 0) {
            --pendingLevels;
        } else {
            result = result.empty() ? component : component + separator + result;
        }
    }
    // Trace: "C:\a\.\b\..\c.txt" as a file keeps "c.txt", counts "..", lets it cancel "b", skips
    // "." and prepends "a", then adds the head to give "C:\a\c.txt"; when ".." outnumber the
    // folders, the head and its separator are left out.
    if (pendingLevels == 0) {
        result = head + separator + result;
    }
    return result;
}

template <typename Text>
Text RelativePathOf(const Text& from, bool fromIsFolder, const Text& to, bool toIsFolder, const Text& separators)
{
    if (from.empty() || to.empty()) {
        return to;
    }
    const Text both = BothSeparators<Text>();
    // Files are cut to their folder on both separators, and both folders end in a separator, so
    // CommonPrefixOf compares whole components.
    const Text fromFolder = AddSeparatorOf(fromIsFolder ? from : RemoveFileSpecOf(from, both), both);
    const Text toFolder = AddSeparatorOf(toIsFolder ? to : RemoveFileSpecOf(to, both), both);
    // Only the first characters are compared, case folded, so "C:\x" and "c:\y" count as one
    // drive.
    if (FoldCase(from[0]) != FoldCase(to[0])) {
        return to;  // another drive
    }
    const Text common = CommonPrefixOf(fromFolder, toFolder, separators);
    const CharOf<Text> separator = FirstSeparator(separators);

    // One ".." for every folder of `from` below the common part.
    Text result;
    size_t i = common.size();
    // Counts the folders of fromFolder after the common part; runs of separators are stepped over,
    // and each folder adds ".." and a separator.
    while (i < fromFolder.size()) {
        if (Separator(fromFolder[i], separators)) {
            ++i;
            continue;
        }
        result += Literal<Text>("..");
        const int32_t next = FindSeparatorIn(fromFolder, static_cast<int32_t>(i + 1), separators);
        if (next < 0) {
            break;
        }
        result += separator;
        i = static_cast<size_t>(next) + 1;
    }
    // Trace: from folder "C:\a\b" to file "C:\a\c\d.txt", the common part is "C:\a" and the walk
    // adds "..\" for "b". The rest of to, "\c\d.txt", is appended without its leading separator,
    // giving "..\c\d.txt".
    if (common.size() < to.size()) {
        result = AppendOf(result, to.substr(common.size()), both);
    }
    // Drops a leading separator that survived the join, and then one trailing separator, such as
    // the one the walk left when to adds nothing.
    if (!result.empty() && Separator(result[0], separators)) {
        result.erase(0, 1);
    }
    return RemoveSeparatorOf(result, separators);
}

}  // namespace

bool IsSeparator(char c, const std::string& separators) { return Separator(c, separators); }

bool IsSeparator(char16_t c, const std::u16string& separators) { return Separator(c, separators); }

int32_t FindSeparator(const std::string& path, int32_t start, const std::string& separators)
{
    return FindSeparatorIn(path, start, separators);
}

int32_t FindSeparator(const std::u16string& path, int32_t start, const std::u16string& separators)
{
    return FindSeparatorIn(path, start, separators);
}

std::string RemoveFileSpec(const std::string& path, const std::string& separators)
{
    return RemoveFileSpecOf(path, separators);
}

std::u16string RemoveFileSpec(const std::u16string& path, const std::u16string& separators)
{
    return RemoveFileSpecOf(path, separators);
}

std::string FileName(const std::string& path, const std::string& separators) { return FileNameOf(path, separators); }

std::u16string FileName(const std::u16string& path, const std::u16string& separators)
{
    return FileNameOf(path, separators);
}

// NamePart gives exactly what FileName gives: everything after the last separator, extension
// included.
std::string NamePart(const std::string& path, const std::string& separators) { return FileNameOf(path, separators); }

std::u16string NamePart(const std::u16string& path, const std::u16string& separators)
{
    return FileNameOf(path, separators);
}

std::string Append(const std::string& folder, const std::string& name, const std::string& separators)
{
    return AppendOf(folder, name, separators);
}

std::u16string Append(const std::u16string& folder, const std::u16string& name, const std::u16string& separators)
{
    return AppendOf(folder, name, separators);
}

std::string AddSeparator(const std::string& path, const std::string& separators)
{
    return AddSeparatorOf(path, separators);
}

std::u16string AddSeparator(const std::u16string& path, const std::u16string& separators)
{
    return AddSeparatorOf(path, separators);
}

std::string RemoveSeparator(const std::string& path, const std::string& separators)
{
    return RemoveSeparatorOf(path, separators);
}

std::u16string RemoveSeparator(const std::u16string& path, const std::u16string& separators)
{
    return RemoveSeparatorOf(path, separators);
}

std::string ParentDir(const std::string& path, const std::string& separators)
{
    return SplitLast(path, separators, true);
}

std::u16string ParentDir(const std::u16string& path, const std::u16string& separators)
{
    return SplitLast(path, separators, true);
}

std::string LastComponent(const std::string& path, const std::string& separators)
{
    return SplitLast(path, separators, false);
}

std::u16string LastComponent(const std::u16string& path, const std::u16string& separators)
{
    return SplitLast(path, separators, false);
}

std::string RemoveExtension(const std::string& path) { return RemoveExtensionOf(path); }

std::u16string RemoveExtension(const std::u16string& path) { return RemoveExtensionOf(path); }

std::string Extension(const std::string& path) { return ExtensionOf(path); }

std::u16string Extension(const std::u16string& path) { return ExtensionOf(path); }

std::string RenameExtension(const std::string& path, const std::string& extension)
{
    // Without an extension the new one is simply added: "a.txt" and "md" give "a.md", "a" gives
    // "a.md", and an empty extension leaves a trailing dot.
    return RemoveExtensionOf(path) + "." + extension;
}

std::u16string RenameExtension(const std::u16string& path, const std::u16string& extension)
{
    return RemoveExtensionOf(path) + u"." + extension;
}

std::string FileNameWithoutExtension(const std::string& path, const std::string& separators)
{
    // The extension goes first, judged on the whole path, and then the folder, so "C:\d.x\f" keeps
    // no extension and yields "f".
    return FileNameOf(RemoveExtensionOf(path), separators);
}

std::u16string FileNameWithoutExtension(const std::u16string& path, const std::u16string& separators)
{
    return FileNameOf(RemoveExtensionOf(path), separators);
}

std::string RenameFile(const std::string& path, const std::string& newName, const std::string& separators)
{
    return RenameFileOf(path, newName, separators);
}

std::u16string RenameFile(const std::u16string& path, const std::u16string& newName, const std::u16string& separators)
{
    return RenameFileOf(path, newName, separators);
}

bool IsRelative(const std::string& path, const std::string& separators) { return IsRelativeOf(path, separators); }

bool IsRelative(const std::u16string& path, const std::u16string& separators) { return IsRelativeOf(path, separators); }

bool IsValidFileName(const std::string& name) { return IsValidFileNameOf(name); }

bool IsValidFileName(const std::u16string& name) { return IsValidFileNameOf(name); }

bool StartsWith(const std::string& text, const std::string& prefix) { return StartsWithOf(text, prefix); }

bool StartsWith(const std::u16string& text, const std::u16string& prefix) { return StartsWithOf(text, prefix); }

bool CompareNoCase(const std::string& a, const std::string& b)
{
    // Different lengths are unequal at once; otherwise each byte pair is compared after FoldCase.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::string CommonPrefix(const std::string& a, const std::string& b, const std::string& separators)
{
    return CommonPrefixOf(a, b, separators);
}

std::u16string CommonPrefix(const std::u16string& a, const std::u16string& b, const std::u16string& separators)
{
    return CommonPrefixOf(a, b, separators);
}

std::string Normalize(const std::string& path, bool isFolder, const std::string& separators)
{
    return NormalizeOf(path, isFolder, separators);
}

std::u16string Normalize(const std::u16string& path, bool isFolder, const std::u16string& separators)
{
    return NormalizeOf(path, isFolder, separators);
}

std::string RelativePath(const std::string& from, bool fromIsFolder, const std::string& to, bool toIsFolder,
                         const std::string& separators)
{
    return RelativePathOf(from, fromIsFolder, to, toIsFolder, separators);
}

std::u16string RelativePath(const std::u16string& from, bool fromIsFolder, const std::u16string& to, bool toIsFolder,
                            const std::u16string& separators)
{
    return RelativePathOf(from, fromIsFolder, to, toIsFolder, separators);
}

}  // namespace Path
