#pragma once
// An encoder for expected save file bytes, written apart from the game's writer so the tests
// check the byte format rather than restate the code.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/persistence/SaveFile.h"

namespace SaveFileBytes {

using Bytes = std::vector<uint8_t>;

inline Bytes I32(int32_t v)
{
    auto u = static_cast<uint32_t>(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

inline Bytes Str(const std::string& s)
{
    Bytes out;
    size_t n = s.size();
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        out.push_back(n ? uint8_t(b | 0x80) : b);
    } while (n);
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

inline Bytes StrList(std::initializer_list<std::string> items)
{
    Bytes out = I32(static_cast<int32_t>(items.size()));
    for (const std::string& s : items) {
        Bytes e = Str(s);
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

inline std::string Safe() { return "Trovask.Vorn.SafeSaveData, Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"; }

// The 24 fields of a new save file, one chunk each (field 10 holds both inventory lists, fields
// 17 to 19 both halves of their table, field 20 the whole marker table).
inline std::vector<Bytes> DefaultFields()
{
    const Bytes empty = I32(0);
    return {
        I32(2), empty, Str(""), Str(""), Str(""), I32(2), empty, Bytes{0}, Str(""), Cat({empty, empty}),
        empty, empty, empty, I32(0), empty, Str(""), Cat({empty, empty}), Cat({empty, empty}),
        Cat({empty, empty}), Cat({empty, I32(0)}), I32(0), I32(0), Str(""), empty,
    };
}

inline Bytes Join(const std::vector<Bytes>& fields)
{
    Bytes out;
    for (const Bytes& f : fields) {
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

// A new file with field `number` (1-based) replaced.
inline Bytes DefaultWith(int number, const Bytes& field)
{
    std::vector<Bytes> fields = DefaultFields();
    fields[static_cast<size_t>(number - 1)] = field;
    return Join(fields);
}

inline Bytes Serialized(const Trovask::Vorn::SaveFile& file)
{
    Bytes out;
    file.Serialize(out);
    return out;
}

} // namespace SaveFileBytes
