/*
 * Reads the OBJ text line by line into an XMesh: each line is cut at '#' and at a trailing
 * carriage return, split into words, and handled by its first word. Positions go straight into the
 * mesh and are only counted here. Texture pairs stay in a local flat list, because each face
 * copies its u and v values instead of pointing at a pair. Corners are checked against the counts
 * read so far, so a face can name only positions and pairs that come earlier in the text. Normals
 * and bounds are worked out once, after the last line.
 */
#include "MeshFile.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// One face corner as 0-based indices; when the corner names no texture pair, that corner later
// gets u = v = 0.
struct Corner {
    uint32_t position = 0;
    int64_t coordinate = -1;  // none
};

// Splits a line at blanks and tabs.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < line.size()) {
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
            ++start;
        }
        size_t end = start;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') {
            ++end;
        }
        // A run of blanks gives no empty word, so "f  1 2 3" still splits into four words.
        if (end > start) {
            words.push_back(line.substr(start, end - start));
        }
        start = end;
    }
    return words;
}

// Passes only a word that from_chars reads to its very end and that is finite, so "1.5x" and "nan"
// fail, and so does a leading '+', which from_chars does not take.
bool ReadFloat(std::string_view word, float& value)
{
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    return result.ec == std::errc() && result.ptr == word.data() + word.size() && std::isfinite(value);
}

// A 1-based index below or at `count`, as a 0-based one.
bool ReadIndex(std::string_view word, size_t count, uint32_t& index)
{
    uint64_t value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // Fails on zero, a minus sign, trailing text or an index past `count`: with count 2, "3" fails
    // and "2" gives 1.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value == 0 || value > count) {
        return false;
    }
    index = uint32_t(value - 1);
    return true;
}

bool ReadCorner(std::string_view word, size_t positions, size_t coordinates, Corner& corner)
{
    // Only the text before the first slash is the position. In "7//2" the text between the slashes
    // is empty, so the corner gets no pair, and nothing after a second slash (the normal) is read.
    const size_t slash = word.find('/');
    if (!ReadIndex(word.substr(0, slash), positions, corner.position)) {
        return false;
    }
    if (slash == std::string_view::npos) {
        return true;
    }
    const std::string_view rest = word.substr(slash + 1);
    const std::string_view coordinate = rest.substr(0, rest.find('/'));
    if (coordinate.empty()) {
        return true;
    }
    uint32_t index = 0;
    if (!ReadIndex(coordinate, coordinates, index)) {
        return false;
    }
    corner.coordinate = index;
    return true;
}

}  // namespace

bool MeshFile::Parse(std::string_view text, XMesh& mesh)
{
    mesh.Clear();
    std::vector<float> coordinates;  // u, v pairs
    size_t positions = 0;
    bool ok = true;
    size_t start = 0;
    // Parsing stops at the first line that fails, because `ok` guards the loop.
    while (ok && start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // After the last line this can step past the end of the text; the loop test then ends the
        // loop.
        start = end + 1;
        // The comment is cut off before the carriage return is removed, so a line ending in "#
        // note\r" loses both.
        line = line.substr(0, line.find('#'));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        if (words[0] == "v") {
            float x = 0.0f;
            float y = 0.0f;
            float z = 0.0f;
            ok = words.size() >= 4 && ReadFloat(words[1], x) && ReadFloat(words[2], y) && ReadFloat(words[3], z);
            if (ok) {
                mesh.AddVertex(x, y, z);
                ++positions;
            }
        } else if (words[0] == "vt") {
            float u = 0.0f;
            float v = 0.0f;
            ok = words.size() >= 3 && ReadFloat(words[1], u) && ReadFloat(words[2], v);
            // Pair n of the file sits at entries 2n and 2n+1, which is why corners divide the size
            // by two.
            coordinates.push_back(u);
            coordinates.push_back(v);
        } else if (words[0] == "f") {
            Corner corners[4];
            // A fifth corner makes the count 5 and fails the face, as does an "f" with no corners.
            const size_t count = words.size() - 1;
            ok = count == 3 || count == 4;
            for (size_t i = 0; ok && i < count; ++i) {
                ok = ReadCorner(words[i + 1], positions, coordinates.size() / 2, corners[i]);
            }
            // Quad a, b, c, d becomes a, b, c and a, c, d. A triangle runs count - 2 = 1 time and
            // uses only the first row.
            const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (size_t t = 0; ok && t < count - 2; ++t) {
                MeshFace face;
                for (int k = 0; k < 3; ++k) {
                    const Corner& corner = corners[triangles[t][k]];
                    face.indices[k] = corner.position;
                    // Corner pair n reads u at 2n and v at 2n + 1, so pair 1 takes entries 2 and
                    // 3.
                    face.u[k] = corner.coordinate < 0 ? 0.0f : coordinates[size_t(corner.coordinate) * 2];
                    face.v[k] = corner.coordinate < 0 ? 0.0f : coordinates[size_t(corner.coordinate) * 2 + 1];
                }
                mesh.AddFace(face);
            }
        }
    }
    // A file of only positions and pairs fails here too, so a successful parse always gives at
    // least one face.
    if (!ok || mesh.FaceCount() == 0) {
        mesh.Clear();
        return false;
    }
    // Runs only after every face is added, since the normals come from the faces' corners.
    mesh.CalculateNormals();
    mesh.CalculateBounds();
    return true;
}
