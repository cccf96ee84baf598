#include "Common/xml/XML.h"

#include "Common/text/Convert.h"
#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"
#include "Common/io/IIOStream.h"
#include "Common/io/Path.h"
#include "Common/text/StringHelpers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <set>

namespace Osk::Strings {

namespace {

const std::string kSeparators = "\\/";

// Every file that any document has included, for the life of the process.
std::set<std::string>& IncludedFiles()
{
    static std::set<std::string> files;
    return files;
}

// Files whose LoadFile is running; an include of one of them is a cycle.
std::set<std::string>& FilesBeingRead()
{
    static std::set<std::string> files;
    return files;
}

// Only locations below the including document's folder are read, so that a
// document cannot pull in an arbitrary file of the machine.
bool IsIncludableLocation(const std::string& location)
{
    if (Path::IsSeparator(location[0], kSeparators) || (location.size() >= 2 && location[1] == ':')) {
        return false;
    }
    size_t start = 0;
    while (start <= location.size()) {
        size_t end = start;
        while (end < location.size() && !Path::IsSeparator(location[end], kSeparators)) {
            ++end;
        }
        if (location.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string_view Unquote(std::string_view text, char quote)
{
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// SubView, called only for the ranges it would report on: the usual name
// and value lie well inside the tag.
std::string_view CutOut(std::string_view text, size_t offset, size_t count)
{
    if (offset < text.size() && count <= 999999 && count <= text.size() - offset && text.size() <= UINT32_MAX) {
        return text.substr(offset, count);
    }
    return SubView(text, offset, count);
}

// The position of the first `ch` at or after `from`, or `length`.
size_t FindChar(const char* text, size_t from, size_t length, char ch)
{
    if (from >= length) {
        return length;
    }
    const void* found = std::memchr(text + from, ch, length - from);
    return found == nullptr ? length : static_cast<size_t>(static_cast<const char*>(found) - text);
}

// The position of the first "<" or ">" at or after `from`, or `length`.
size_t FindTagBorder(const char* text, size_t from, size_t length)
{
    const size_t end = FindChar(text, from, length, '>');
    return FindChar(text, from, end, '<');
}

// The pending text as a tag leaves it: without leading and trailing blanks,
// then trailing LFs, then trailing CRs.
void TrimPendingText(std::string& text)
{
    size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ') {
        ++begin;
    }
    size_t end = text.size();
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    while (end > begin && text[end - 1] == '\n') {
        --end;
    }
    while (end > begin && text[end - 1] == '\r') {
        --end;
    }
    text.erase(end);
    text.erase(0, begin);
}

// The position of the first blank or quote, the bytes at which the scan of a
// tag text stops, at or after `from`, or the size. Names are short and end at
// unforeseeable places, so eight bytes are looked at in one step: a byte that
// equals the one sought is a zero byte of their exclusive or, and the lowest
// zero byte of a word is found exactly by the borrow trick.
size_t FindBlankOrQuote(std::string_view text, size_t from)
{
    static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const auto zeroBytes = [](uint64_t word) { return (word - kOnes) & ~word & kHighBits; };
    while (text.size() - from >= sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, text.data() + from, sizeof(word));
        const uint64_t stops =
            zeroBytes(word ^ (kOnes * ' ')) | zeroBytes(word ^ (kOnes * '"')) | zeroBytes(word ^ (kOnes * '\''));
        if (stops != 0) {
            return from + static_cast<size_t>(std::countr_zero(stops)) / 8;
        }
        from += sizeof(uint64_t);
    }
    while (from < text.size() && text[from] != ' ' && text[from] != '"' && text[from] != '\'') {
        ++from;
    }
    return from;
}

// One attribute of a tag text, from `start` to `end`, into `element`.
bool ParseAttribute(std::string_view text, size_t start, size_t end, XMLElement* element)
{
    // The "=" usually follows a few bytes of name: a plain loop finds it
    // sooner than a call.
    size_t equals = start;
    while (equals < text.size() && text[equals] != '=') {
        ++equals;
    }
    if (equals == text.size()) {
        DebugLog("no param set (kein '=') ");
        return false;
    }
    if (equals >= end) {
        DebugLog("no param set ('=' zuweit weg)");
        return false;
    }
    std::string_view name = CutOut(text, start, equals - start);
    std::string_view value = CutOut(text, equals + 1, end - equals - 1);
    name = Unquote(name, '"');
    value = Unquote(value, '"');
    name = Unquote(name, '\'');
    value = Unquote(value, '\'');
    element->SetAttributeFromDocument(name, value);
    return true;
}

// Type name and attributes of a tag text into `element`, the attributes'
// room taken from `memory`.
bool ParseElementText(std::string_view text, XMLElement* element, XMLNodeMemory* memory)
{
    // Every attribute has an "=", so their count is at most the count of "=",
    // and their names and values, as long as they keep their written form,
    // take fewer bytes than the tag text.
    const size_t equalsSigns = static_cast<size_t>(std::count(text.begin(), text.end(), '='));
    if (equalsSigns > 0) {
        element->ReserveAttributes(equalsSigns, text.size(), memory);
    }
    bool haveType = false;
    size_t attributeStart = 0;
    size_t position = 0;
    while (position < text.size()) {
        const char ch = text[position];
        if (ch == '"' || ch == '\'') {
            // A quoted run ends only at its own quote character; one left
            // open runs to the end of the tag.
            const size_t close = FindChar(text.data(), position + 1, text.size(), ch);
            if (close == text.size()) {
                DebugLog("Parse error - no closing '\"'");
                return false;
            }
            position = close + 1;
            continue;
        }
        if (ch != ' ') {
            position = FindBlankOrQuote(text, position + 1);
            continue;
        }
        if (!haveType) {
            element->SetType(text.substr(0, position));
            haveType = true;
        } else if (!ParseAttribute(text, attributeStart, position, element)) {
            return false;
        }
        while (position < text.size() && text[position] == ' ') {
            ++position;
        }
        attributeStart = position;
    }
    if (!haveType) {
        element->SetType(text);
        return true;
    }
    return attributeStart == text.size() || ParseAttribute(text, attributeStart, text.size(), element);
}

}  // namespace

XML::XML(bool schema) : schema_(schema)
{
    if (schema_) {
        RegisterSchemaKeywords();
    }
}

XML::XML(const XML& other) : XML(false) { Assign(other); }

XML& XML::operator=(const XML& other)
{
    Assign(other);
    return *this;
}

XML::~XML() { Clear(); }

void XML::Assign(const XML& other)
{
    if (&other == this) {
        return;
    }
    Clear();
    basePath_ = other.basePath_;
    schema_ = other.schema_;
    root_.DeleteAllChildren();
    for (size_t i = 0; i < other.root_.AttributeCount(); ++i) {
        root_.SetAttribute(other.root_.AttributeName(i), other.root_.AttributeValue(i));
    }
    for (XMLElement::iterator it = other.Elements(); it != other.ElementsEnd(); ++it) {
        root_.AddChild(it->Clone(true));
    }
}

void XML::Clear()
{
    DeleteParseResult();
    openElement_ = nullptr;
    // Deleting the children also clears the attribute list, which the root keeps.
    const std::unique_ptr<XMLElement> rootAttributes(root_.Clone(false));
    root_.DeleteAllChildren();
    root_ = *rootAttributes;
    declaration_ = XMLElement();
    docType_.clear();
}

bool XML::Load(IIOStream& stream)
{
    Clear();
    if (!stream.IsOpen()) {
        return false;
    }
    const uint64_t size = stream.Size();
    if (size > UINT32_MAX) {
        stream.Close();
        return false;
    }
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
    if (buffer == nullptr) {
        stream.Close();
        return false;
    }
    // A stream that delivers less than its size is parsed as far as it went.
    const uint32_t length = stream.ReadBlock(buffer.get(), static_cast<uint32_t>(size));
    stream.Close();

    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.get());
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::u16string wide((length - 2) / 2, u'\0');
        for (size_t i = 0; i < wide.size(); ++i) {
            wide[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        }
        const std::string narrow = Convert::ToString(wide);
        return ParseAndAttach(narrow.data(), narrow.size());
    }
    return ParseAndAttach(buffer.get(), length);
}

bool XML::LoadFile(const std::string& path)
{
    const bool marked = FilesBeingRead().insert(path).second;
    Osk::IO::FileStream stream(path.c_str(), 1);
    const bool loaded = Load(stream);
    stream.Close();
    if (marked) {
        FilesBeingRead().erase(path);
    }
    return loaded;
}

bool XML::LoadFileW(const std::u16string& path)
{
    Osk::IO::FileStream stream(path.c_str(), 1);
    const bool loaded = Load(stream);
    stream.Close();
    return loaded;
}

bool XML::LoadFromMemory(const char* text, size_t length)
{
    Clear();
    if (text == nullptr) {
        return false;
    }
    return ParseAndAttach(text, length);
}

bool XML::IncludeSchema(const std::string& location)
{
    if (location.empty() || !IsIncludableLocation(location)) {
        return false;
    }
    const std::string path = Path::Append(Path::RemoveFileSpec(basePath_, kSeparators), location, kSeparators);
    if (IncludedFiles().count(path) != 0 || FilesBeingRead().count(path) != 0) {
        return true;
    }
    XML included(false);
    if (!included.LoadFile(path)) {
        return false;
    }
    IncludedFiles().insert(path);
    included.root_.MoveChildrenTo(&root_);
    return true;
}

void XML::AddElement(XMLElement* element) { root_.AddChild(element); }

void XML::InsertElement(XMLElement* parent, XMLElement* element)
{
    AddKnownType(element);
    if (parent != nullptr) {
        parent->AddChild(element);
    } else if (parseResult_ != nullptr) {
        parseResult_->AddChild(element);
    } else {
        parseResult_ = element;
        if (loadDepth_ == 0) {
            root_.AddChild(element);
        }
    }
}

XMLElement* XML::FindByType(const std::string& type) const
{
    for (XMLElement::iterator it = Elements(); it != ElementsEnd(); it.NextInDocument()) {
        if (it->Type() == type) {
            return *it;
        }
    }
    return nullptr;
}

std::string XML::StringAt(size_t index) const { return index < strings_.size() ? strings_[index] : std::string(); }

void XML::RemoveStringAt(size_t index)
{
    if (index < strings_.size()) {
        strings_.erase(strings_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool XML::ParseAndAttach(const char* text, size_t length)
{
    // The elements of one parse share large blocks of memory; an include
    // parses into a document of its own, with memory of its own.
    XMLNodeMemory memory;
    XMLNodeMemory* const outerMemory = nodeMemory_;
    nodeMemory_ = &memory;
    ++loadDepth_;
    const bool parsed = Parse(text, length);
    nodeMemory_ = outerMemory;
    --loadDepth_;
    openElement_ = nullptr;
    if (!parsed) {
        DeleteParseResult();
        return false;
    }
    if (parseResult_ != nullptr) {
        root_.AddChild(parseResult_);
        parseResult_ = nullptr;
    }
    return true;
}

void XML::DeleteParseResult()
{
    // Outside a load the parse result may already hang in the tree
    // (InsertElement); then the tree owns it.
    if (parseResult_ != nullptr && parseResult_->Parent() == nullptr) {
        delete parseResult_;
    }
    parseResult_ = nullptr;
}

bool XML::Parse(const char* text, size_t length)
{
    pending_.clear();
    bool insideTag = false;
    bool insideCData = false;
    size_t tagStart = 0;
    size_t position = 0;
    while (position < length) {
        const char ch = text[position];
        if (insideTag && position == tagStart && ch == '!') {
            if (length - position >= 8 && std::string_view(text + position, 8) == "![CDATA[") {
                insideCData = true;
            } else {
                // Comments and DOCTYPE end at the first ">" outside brackets.
                int32_t depth = 0;
                size_t end = position;
                while (end < length && !(text[end] == '>' && depth == 0)) {
                    depth += text[end] == '[' ? 1 : (text[end] == ']' ? -1 : 0);
                    ++end;
                }
                if (end == length) {
                    break;
                }
                ReadDeclaration(std::string(text + tagStart, end - tagStart));
                insideTag = false;
                position = end + 1;
                continue;
            }
        }
        if (insideCData) {
            // Nothing inside the section counts until its "]]".
            while (position < length &&
                   !(text[position] == ']' && position + 1 < length && text[position + 1] == ']')) {
                ++position;
            }
            if (position < length) {
                insideCData = false;
                position += 2;
            }
            continue;
        }
        if (ch == '<') {
            if (insideTag) {
                DebugLog("Parse Error: Tag not closed %s", std::string(text + tagStart, position - tagStart).c_str());
                return false;
            }
            insideTag = true;
            tagStart = position + 1;
            ++position;
        } else if (ch == '>' && insideTag) {
            insideTag = false;
            const std::string_view tag(text + tagStart, position - tagStart);
            if (!ParseTag(tag)) {
                DebugLog("Error parsing tag (%s)", std::string(tag).c_str());
                return false;
            }
            pending_.clear();
            ++position;
        } else if (!insideTag) {
            // Character data, a ">" included, runs to the next "<".
            const size_t end = FindChar(text, position + 1, length, '<');
            pending_.append(text + position, end - position);
            position = end;
        } else {
            // Inside a tag only "<" and ">" count; its text is cut out at the end.
            position = FindTagBorder(text, position + 1, length);
        }
    }
    pending_ = TrimChar(TrimRightChar(TrimRightChar(RemoveTrailing(pending_, "\r\n"), '\n'), '\r'), ' ');
    if (openElement_ != nullptr && !pending_.empty()) {
        DebugLog("TempTag Content is not empty");
        return false;
    }
    return true;
}

void XML::ReadDeclaration(const std::string& text)
{
    const std::string doctype = "!DOCTYPE ";
    if (StartsWith(text, doctype)) {
        docType_ = text.substr(doctype.size());
    }
    AddElement(new (nodeMemory_) XMLElement(std::string(), text));
}

bool XML::ParseTag(std::string_view tagText)
{
    if (tagText.empty()) {
        DebugLog("XML::ParseTag empty tag");
        return false;
    }
    TrimPendingText(pending_);

    std::string_view text = tagText;
    std::string declarationText;
    const bool declaration = text[0] == '?';
    if (declaration) {
        declarationText = SubStr(std::string(text), 1, text.size() - 2);
        text = declarationText;
        if (!StartsWith(text, "xml")) {
            DebugLog("XML::ParseTag no xml signature");
            return false;
        }
    }
    // "</>" is a closing tag of the empty name: a mismatch for any element
    // that has a name.
    bool closing = false;
    if (!text.empty() && text.front() == '/') {
        closing = true;
        text.remove_prefix(1);
    }
    bool selfClosing = false;
    if (!text.empty() && text.back() == '/') {
        selfClosing = true;
        closing = false;
        text.remove_suffix(1);
    }

    constexpr std::string_view cdataStart = "![CDATA[";
    if (StartsWith(text, cdataStart)) {
        if (!EndsWith(text, "]]")) {
            DebugLog("XML::ParseTag CDATA not closed correctly");
            return false;
        }
        if (openElement_ == nullptr) {
            DebugLog("XML::ParseTag CDATA without enclosing element");
            return false;
        }
        // The section joins the text read so far instead of replacing it.
        TakePendingText(openElement_);
        openElement_->SetCDATAContent(
            openElement_->Content(false) +
            std::string(SubView(text, cdataStart.size(), text.size() - cdataStart.size() - 2)));
        return true;
    }

    // A closing tag's element and the declaration's are deleted again at
    // once; they come from the heap, so that they do not take room in the
    // blocks for the life of the tree.
    XMLNodeMemory* const memory = closing || declaration ? nullptr : nodeMemory_;
    std::unique_ptr<XMLElement> element(new (memory) XMLElement());
    if (!ParseElementText(text, element.get(), memory)) {
        return false;
    }
    if (!IsKnownType(element.get())) {
        DebugLog("Unknown element type %s", element->Type().c_str());
        return false;
    }
    if (declaration) {
        declaration_ = *element;
        return true;
    }

    XMLElement* placed = element.get();
    if (openElement_ == nullptr) {
        DeleteParseResult();
        parseResult_ = element.release();
        openElement_ = placed;
        AddKnownType(placed);
    } else if (selfClosing) {
        TakePendingText(openElement_);
        openElement_->AddChild(element.release());
        AddKnownType(placed);
    } else if (closing) {
        if (placed->Type() != openElement_->Type()) {
            DebugLog("mismatching closed tag! (%s != %s)", openElement_->Type().c_str(), placed->Type().c_str());
            return false;
        }
        TakePendingText(openElement_);
        openElement_ = openElement_->Parent();
        return true;
    } else {
        TakePendingText(openElement_);
        AddKnownType(placed);
        openElement_->AddChild(element.release());
        openElement_ = placed;
    }

    if (std::string_view(placed->Type()) == "xs:include") {
        const std::string location = placed->Attribute("schemaLocation");
        if (!location.empty() && !IncludeSchema(location)) {
            DebugLog("xs::include (%s) failed", location.c_str());
            return false;
        }
    }
    return true;
}

void XML::TakePendingText(XMLElement* element)
{
    // Each piece of character data is decoded once, when it joins the content.
    if (pending_.empty()) {
        return;
    }
    const std::string content = element->Content(false) + DecodeEntityReferences(pending_);
    if (element->IsCDATA()) {
        element->SetCDATAContent(content);
    } else {
        element->SetContent(content, false);
    }
    pending_.clear();
}

}  // namespace Osk::Strings
