// The XML writer: element trees and documents as indented text with the
// process-wide header and line break, the debug listing, and the date text.
#include "Common/xml/XML.h"

#include "Common/services/DebugLog.h"
#include "Common/io/FileStream.h"
#include "Common/io/IIOStream.h"
#include "Common/text/StringHelpers.h"
#include "Common/text/TextFormatter.h"
#include "win32/win32.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Osk::Strings {

namespace {

// Created on first use: documents may be written during static start-up.
std::string& Header()
{
    static std::string header = "<?xml version='1.0' encoding='ISO-8859-1'?>";
    return header;
}

std::string& LineBreakText()
{
    static std::string lineBreak = "\r\n";
    return lineBreak;
}

// Children are indented one step deeper than their parent; the top-level
// elements of a document (depth 1) and elements without parent are not.
size_t IndentAt(size_t depth, size_t step) { return depth > 1 ? (depth - 1) * step : 0; }

}  // namespace

void XML::SetHeader(const std::string& text) { Header() = text; }

void XML::SetLineBreak(const std::string& text) { LineBreakText() = text; }

std::string XML::HeaderText() { return Header() + LineBreakText(); }

const std::string& XML::LineBreak() { return LineBreakText(); }

std::string XMLElement::ToString(int indentWidth) const
{
    std::string text;
    AppendText(text, indentWidth);
    return text;
}

// One walk with an explicit stack of open elements, so that the nesting depth
// costs heap, not call stack, and every byte is appended once to one text.
void XMLElement::AppendText(std::string& text, int indentWidth) const
{
    struct OpenElement {
        const XMLElement* element;
        size_t nextChild;
        size_t depth;
    };
    const std::string& lineBreak = XML::LineBreak();
    const size_t step = static_cast<size_t>(std::max(indentWidth, 0));
    // Writes the element up to its children; true when children follow.
    const auto appendStart = [&text, &lineBreak](const XMLElement& element, size_t indent) {
        text.append(indent, ' ');
        text += '<';
        if (element.IsCommentOrDoctype()) {
            text += element.content_;
            text += '>';
            text += lineBreak;
            return false;
        }
        text += element.type_;
        for (size_t i = 0; i < element.attributes_.Count(); ++i) {
            if (i > 0 || !element.type_.empty()) {
                text += ' ';
            }
            // Values are stored escaped and written as stored.
            text += element.attributes_.Name(i);
            text += "=\"";
            text += element.attributes_.Value(i);
            text += '"';
        }
        if (element.children_.empty() && element.content_.empty()) {
            text += " />";
            text += lineBreak;
            return false;
        }
        text += '>';
        AppendEscapedEntities(text, element.content_);
        if (element.children_.empty()) {
            text += "</";
            text += element.type_;
            text += '>';
            text += lineBreak;
            return false;
        }
        text += lineBreak;
        return true;
    };

    const size_t depth = Depth();
    // Room for the whole text up front: growing a text of megabytes step by
    // step costs more than writing it. Never less than doubling, so that many
    // small top-level elements do not copy the text once each.
    const size_t needed = text.size() + TextSizeEstimate(depth, step);
    if (needed > text.capacity()) {
        text.reserve(std::max(needed, 2 * text.capacity()));
    }
    std::vector<OpenElement> open;
    if (appendStart(*this, IndentAt(depth, step))) {
        open.push_back({this, 0, depth});
    }
    while (!open.empty()) {
        OpenElement& top = open.back();
        if (top.nextChild < top.element->children_.size()) {
            const XMLElement* child = top.element->children_[top.nextChild++];
            const size_t childDepth = top.depth + 1;
            if (appendStart(*child, IndentAt(childDepth, step))) {
                open.push_back({child, 0, childDepth});
            }
            continue;
        }
        text.append(IndentAt(top.depth, step), ' ');
        text += "</";
        text += top.element->type_;
        text += '>';
        text += lineBreak;
        open.pop_back();
    }
}

// The text's size before escapes: each element's indented start and end tags,
// attributes, content and line breaks.
size_t XMLElement::TextSizeEstimate(size_t depth, size_t indentStep) const
{
    const size_t lineBreak = XML::LineBreak().size();
    size_t size = 0;
    std::vector<std::pair<const XMLElement*, size_t>> pending{{this, depth}};
    while (!pending.empty()) {
        const auto [element, elementDepth] = pending.back();
        pending.pop_back();
        const size_t indent = IndentAt(elementDepth, indentStep);
        size += 2 * (indent + element->type_.size() + lineBreak) + element->content_.size() + 8;
        for (size_t i = 0; i < element->attributes_.Count(); ++i) {
            size += element->attributes_.Name(i).size() + element->attributes_.Value(i).size() + 4;
        }
        for (const XMLElement* child : element->children_) {
            pending.emplace_back(child, elementDepth + 1);
        }
    }
    return size;
}

std::string XMLElement::ToStringWithHeader(int indentWidth) const
{
    std::string text = XML::HeaderText();
    AppendText(text, indentWidth);
    return text;
}

void XMLElement::Dump(const std::string& prefix) const
{
    DebugLog("%s", prefix.c_str());
    DebugLog("Element %s (%llx)", type_.c_str(), static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
    if (!content_.empty()) {
        DebugLog("   Content %s", content_.c_str());
    }
    for (size_t i = 0; i < attributes_.Count(); ++i) {
        DebugLog(" %s=%s", std::string(attributes_.Name(i)).c_str(), std::string(attributes_.Value(i)).c_str());
    }
    DebugLog("%s", "");
    for (const XMLElement* child : children_) {
        child->Dump(prefix + "  ");
    }
    DebugLog("%s", prefix.c_str());
    DebugLog("/Element %s", type_.c_str());
}

std::string XML::ToString(int indentWidth) const
{
    if (root_.ChildCount() == 0) {
        return std::string();
    }
    std::string text = HeaderText();
    for (XMLElement::iterator it = Elements(); it != ElementsEnd(); ++it) {
        it->AppendText(text, indentWidth);
    }
    return text;
}

bool XML::Save(IIOStream& stream) const
{
    if (root_.ChildCount() == 0 || !stream.IsOpen()) {
        return false;
    }
    const std::string text = ToString(2);
    if (text.size() > UINT32_MAX) {
        return false;
    }
    stream.WriteBlock(text.data(), static_cast<uint32_t>(text.size()));
    return true;
}

bool XML::SaveFile(const std::string& path) const
{
    Osk::IO::FileStream stream(path.c_str(), 2);
    const bool saved = Save(stream);
    stream.Close();
    return saved;
}

bool XML::SaveFileW(const std::u16string& path) const
{
    Osk::IO::FileStream stream(path.c_str(), 2);
    const bool saved = Save(stream);
    stream.Close();
    return saved;
}

void XML::Dump() const
{
    DebugLog("XML-Tree-Dump:\n============\n");
    root_.Dump("");
}

std::string CurrentDateTimeText()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);

    const std::string date = TextFormatter::Begin("%01:4%-%02:2%-%03:2%T%04:2%:%05:2%:%06:2%")
                                 .Arg(static_cast<uint32_t>(now.wYear))
                                 .Arg(static_cast<uint32_t>(now.wMonth))
                                 .Arg(static_cast<uint32_t>(now.wDay))
                                 .Arg(static_cast<uint32_t>(now.wHour))
                                 .Arg(static_cast<uint32_t>(now.wMinute))
                                 .Arg(static_cast<uint32_t>(now.wSecond))
                                 .Result();
    // UTC = local time + bias, so the offset of local time is the bias negated.
    const int32_t offset = -static_cast<int32_t>(zone.Bias);
    const int32_t minutes = std::abs(offset);
    const std::string zoneText = TextFormatter::Begin(offset < 0 ? "-%01:2%:%02:2%" : "+%01:2%:%02:2%")
                                     .Arg(minutes / 60)
                                     .Arg(minutes % 60)
                                     .Result();
    return date + zoneText;
}

}  // namespace Osk::Strings
