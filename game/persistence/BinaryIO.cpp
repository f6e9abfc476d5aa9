/*
 * Encodes and decodes the primitives of a save file. The writer appends to the caller's vector;
 * the reader moves a position through bytes it does not own, and each read checks the remaining
 * length before it touches data or advances. Texts pass the same UTF-8 check in both directions,
 * and bad bytes are replaced rather than refused, whereas bad lengths and counts throw
 * SaveFileLoadError. The list functions build on these primitives, with ReadCollectionSize as the
 * gate before memory is reserved.
 */
#include "game/persistence/BinaryIO.h"

#include <limits>

namespace Trovask::Vorn {

namespace {

// Length of the valid UTF-8 sequence at i, or 0 when the byte there starts no valid sequence.
size_t SequenceLength(std::string_view text, size_t i)
{
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    // Only the second byte has a range that depends on the lead; low and high hold it, and later
    // bytes are always 80 to BF.
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; 80 to BF are
    // continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this test also keeps the byte reads
    // below inside the view.
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string At(size_t position) { return " at byte " + std::to_string(position); }

} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = SequenceLength(text, i);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a valid character right after a bad byte is kept. A
            // cut-off E2 82 at the end becomes two replacement characters, one for each byte.
            ++i;
        } else {
            result.append(text.substr(i, length));
            i += length;
        }
    }
    return result;
}

void BinaryWriter::WriteInt32(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    // Shifts fix the byte order whatever the host's own order is: 1 is written as 01 00 00 00.
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    out.insert(out.end(), bytes, bytes + 4);
}

void BinaryWriter::WriteString(std::string_view text)
{
    if (!IsValidUtf8(text)) {
        // Sanitized text is valid, so this recurses once at most, and the prefix counts the
        // replaced bytes instead of the original ones.
        WriteString(SanitizeUtf8(text));
        return;
    }
    auto length = static_cast<uint32_t>(text.size());
    // Emits seven bits at a time, lowest first, with the high bit meaning that more follow. A
    // length of 300 gives AC (44 with the high bit set), then 02, since 300 >> 7 is 2.
    while (length >= 0x80) {
        out.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<uint8_t>(length));
    out.insert(out.end(), text.begin(), text.end());
}

void BinaryReader::Need(size_t bytes) const
{
    // Compared with what remains instead of adding to position, as such a sum could wrap for a
    // huge request. Position never passes size, so Remaining cannot wrap either.
    if (bytes > Remaining()) {
        throw SaveFileLoadError("Save file ends early" + At(position) + ": " + std::to_string(bytes) +
                                " more bytes needed, " + std::to_string(Remaining()) + " left.");
    }
}

void BinaryReader::CheckFits(int64_t count, size_t elementBytes, std::string_view what) const
{
    // The sign is tested first because a negative count would turn into a huge unsigned one. Three
    // elements of 4 bytes need 12, so they fail with 11 bytes left.
    if (count < 0 || static_cast<uint64_t>(count) * elementBytes > Remaining()) {
        throw SaveFileLoadError("Save file contains " + std::string(what) + " of " + std::to_string(count) +
                                At(position) + " that does not fit in the " + std::to_string(Remaining()) +
                                " bytes left.");
    }
}

int32_t BinaryReader::ReadInt32()
{
    Need(4);
    const uint8_t* p = data + position;
    position += 4;
    // Each byte is widened to unsigned before shifting, so a top byte of 80 or more does not shift
    // into the sign bit of an int.
    const uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(bits);
}

bool BinaryReader::ReadBool()
{
    Need(1);
    return data[position++] != 0;
}

std::string BinaryReader::ReadString()
{
    const size_t start = position;
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five bytes use the shifts 0, 7, 14, 21 and 28; a sixth is refused before it is read.
        if (shift == 35) {
            throw SaveFileLoadError("Save file contains a text length prefix of more than 5 bytes" + At(start) + ".");
        }
        Need(1);
        const uint8_t byte = data[position++];
        // Kept in 64 bits because the fifth byte reaches up to bit 34; the range check after the
        // loop then sees the full value.
        length |= uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (length > uint64_t(std::numeric_limits<int32_t>::max())) {
        throw SaveFileLoadError("Save file contains a text length of " + std::to_string(length) + At(start) +
                                ", above the largest length a text can have.");
    }
    Need(static_cast<size_t>(length));
    // A view into the reader's own data; both results below copy from it, so the returned text
    // does not depend on that memory.
    std::string_view bytes(reinterpret_cast<const char*>(data + position), static_cast<size_t>(length));
    position += static_cast<size_t>(length);
    return IsValidUtf8(bytes) ? std::string(bytes) : SanitizeUtf8(bytes);
}

void BinaryReader::ReadBytes(size_t count, std::vector<uint8_t>& out)
{
    Need(count);
    out.assign(data + position, data + position + count);
    position += count;
}

void SerializerExtensions::Write(BinaryWriter& writer, const std::vector<std::string>& strings)
{
    writer.WriteInt32(static_cast<int32_t>(strings.size()));
    for (const std::string& text : strings) {
        writer.WriteString(text);
    }
}

void SerializerExtensions::Write(BinaryWriter& writer, const std::vector<bool>& booleans)
{
    writer.WriteInt32(static_cast<int32_t>(booleans.size()));
    for (bool value : booleans) {
        writer.WriteBool(value);
    }
}

void SerializerExtensions::Write(BinaryWriter& writer, const std::vector<int32_t>& ints)
{
    writer.WriteInt32(static_cast<int32_t>(ints.size()));
    for (int32_t value : ints) {
        writer.WriteInt32(value);
    }
}

int SerializerExtensions::ReadCollectionSize(BinaryReader& reader, size_t minElementBytes)
{
    const int32_t count = reader.ReadInt32();
    // The limit comes before the size check, so a count of 1001 fails even when enough bytes
    // follow.
    if (count < 0 || count > MaxCollectionSize) {
        throw SaveFileLoadError("Save file contains an invalid list count of " + std::to_string(count) +
                                ". This most likely means this is a legacy file format no longer supported.");
    }
    reader.CheckFits(count, minElementBytes, "a list count");
    return count;
}

std::vector<std::string> SerializerExtensions::ReadStringList(BinaryReader& reader)
{
    // The least a string takes is 1 byte: an empty one is still written as its zero length prefix.
    return ReadArray<std::string>(reader, [](BinaryReader& r) { return r.ReadString(); }, 1);
}

std::vector<bool> SerializerExtensions::ReadBooleanArray(BinaryReader& reader)
{
    return ReadArray<bool>(reader, [](BinaryReader& r) { return r.ReadBool(); }, 1);
}

std::vector<int32_t> SerializerExtensions::ReadIntArray(BinaryReader& reader)
{
    return ReadArray<int32_t>(reader, [](BinaryReader& r) { return r.ReadInt32(); }, 4);
}

} // namespace Trovask::Vorn
