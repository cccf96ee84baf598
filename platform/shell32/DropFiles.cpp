/*
 * Converts between desktop paths and the bytes of an HDROP block. WindowsPathOf screens a desktop
 * path and converts it. Pack lays out a DROPFILES record followed by the NUL-ended narrow names
 * and one more NUL. Unpack reads narrow or wide name lists back without reading past the bytes it
 * is given. FileDrops uses Pack for the blocks it posts; DragDrop uses Unpack on whatever block a
 * caller passes.
 */
#include "DropFiles.h"

#include "win32/layer.h"

#include <algorithm>
#include <cstring>

namespace win32layer {

bool DropFiles::WindowsPathOf(std::string_view desktopPath, std::string* windowsPath)
{
    // A path is kept only when converting it to Latin-1 and back gives the same bytes.
    if (desktopPath.empty() || desktopPath[0] != '/' || desktopPath.find('\0') != std::string_view::npos ||
        Latin1ToUtf8(Utf8ToLatin1(desktopPath)) != desktopPath) {
        return false;
    }
    *windowsPath = ToWindowsPath(desktopPath);
    return true;
}

std::string DropFiles::Pack(const std::vector<std::string>& paths, POINT point, bool nonClient)
{
    DROPFILES record{};
    // An offset equal to the record's size places the list directly after the record.
    record.pFiles = sizeof record;
    record.pt = point;
    record.fNC = nonClient ? TRUE : FALSE;
    record.fWide = FALSE;
    std::string block(reinterpret_cast<const char*>(&record), sizeof record);
    for (const std::string& path : paths) {
        block += path;
        block += '\0';
    }
    // This NUL ends the list. An empty vector gives the record followed by a single NUL.
    block += '\0';
    return block;
}

bool DropFiles::Unpack(std::string_view block, std::vector<std::string>* paths, DROPFILES* record)
{
    if (block.size() < sizeof(DROPFILES)) {
        return false;
    }
    std::memcpy(record, block.data(), sizeof(DROPFILES));
    // The offset check keeps substr inside the block. An offset equal to the block's size gives an
    // empty list, so the result is no paths and true.
    if (record->pFiles < sizeof(DROPFILES) || record->pFiles > block.size()) {
        return false;
    }
    paths->clear();
    const std::string_view list = block.substr(record->pFiles);
    if (record->fWide == FALSE) {
        size_t start = 0;
        while (start < list.size() && list[start] != '\0') {
            // A last name with no NUL runs to the block's end; start then passes the size and the
            // loop ends.
            const size_t end = std::min(list.find('\0', start), list.size());
            paths->emplace_back(list.substr(start, end - start));
            start = end + 1;
        }
        return true;
    }
    // A wide list gives each unit that has a Latin-1 form.
    std::string path;
    size_t units = 0;  // of the current name
    // Units are read little-endian. A final odd byte is ignored.
    for (size_t i = 0; i + 1 < list.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(list[i]) | (static_cast<unsigned char>(list[i + 1]) << 8);
        if (unit == 0) {
            if (units == 0) {
                return true;
            }
            paths->push_back(path);
            path.clear();
            units = 0;
            continue;
        }
        ++units;
        // Units above 0xFF are dropped but still counted. So a name made only of such units, such
        // as U+0100, still adds an empty path.
        if (unit <= 0xFF) {
            path += static_cast<char>(unit);
        }
    }
    // Keeps a last name that the block's end cut off before its NUL.
    if (units != 0) {
        paths->push_back(path);
    }
    return true;
}

}  // namespace win32layer
