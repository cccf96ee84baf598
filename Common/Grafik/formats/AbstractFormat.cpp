/*
 * Gives format plug-ins a one-image load built on their own Load, and a check on the ending of a
 * file name that ignores letter case, so plug-ins can judge a file by its name.
 */
#include "Common/Grafik/formats/AbstractFormat.h"

#include "Common/Grafik/image/ImageSet.h"

#include <cstring>
#include <memory>

Osk::Graphic::ImageData* CAbstractFormat::LoadImage(const char* fileName) const
{
    const std::unique_ptr<ImageSet> set(Load(fileName));
    if (set == nullptr || set->FrameCount() == 0) {
        return nullptr;
    }
    return set->TakeImage(0, 0);
}

bool CAbstractFormat::NameEndsWith(const char* fileName, const char* suffix)
{
    if (fileName == nullptr) {
        return false;
    }
    const size_t nameLength = std::strlen(fileName);
    const size_t suffixLength = std::strlen(suffix);
    if (nameLength < suffixLength) {
        return false;
    }
    const char* tail = fileName + nameLength - suffixLength;
    for (size_t i = 0; i < suffixLength; ++i) {
        const char c = tail[i];
        // Only the file name is folded to lower case. For example, "PIC.IGF" with the suffix "igf"
        // compares 'I', 'G', 'F' as 'i', 'g', 'f' and matches, while an upper-case suffix would
        // never match a letter.
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        if (lower != suffix[i]) {
            return false;
        }
    }
    return true;
}
