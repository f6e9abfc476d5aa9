#pragma once
// The primitive encodings of save files: little-endian Int32, one-byte Bool, Strings with an
// unsigned LEB128 byte-length prefix and UTF-8 bytes, and lists as an Int32 count followed by
// their elements. The reader works on bytes already in memory and treats them as hostile: every
// count and length is checked against what remains before anything is allocated, and any
// problem is a SaveFileLoadError naming it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn {

class SaveFileLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryWriter {
public:
    explicit BinaryWriter(std::vector<uint8_t>& out) : out(out) {}

    void WriteInt32(int32_t value);
    void WriteBool(bool value) { out.push_back(value ? 1 : 0); }
    // Invalid UTF-8 is written replaced (U+FFFD per bad byte), as a text can only hold Unicode.
    void WriteString(std::string_view text);
    void WriteBytes(const uint8_t* bytes, size_t size) { out.insert(out.end(), bytes, bytes + size); }
    size_t Size() const { return out.size(); }

private:
    std::vector<uint8_t>& out;
};

class BinaryReader {
public:
    BinaryReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    int32_t ReadInt32();
    // Any non-zero byte is true.
    bool ReadBool();
    // Invalid UTF-8 comes back replaced, as the text it decodes to.
    std::string ReadString();
    void ReadBytes(size_t count, std::vector<uint8_t>& out);

    size_t Position() const { return position; }
    size_t Remaining() const { return size - position; }
    // Fails unless count elements of at least elementBytes each can still follow.
    void CheckFits(int64_t count, size_t elementBytes, std::string_view what) const;

private:
    void Need(size_t bytes) const;
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

// UTF-8 helpers shared by the save file and the save tool.
bool IsValidUtf8(std::string_view text);
std::string SanitizeUtf8(std::string_view text);

class SerializerExtensions {
public:
    static constexpr int MaxCollectionSize = 1000;

    static void Write(BinaryWriter& writer, const std::vector<std::string>& strings);
    static void Write(BinaryWriter& writer, const std::vector<bool>& booleans);
    static void Write(BinaryWriter& writer, const std::vector<int32_t>& ints);

    template <typename T, typename Fn>
    static void Write(BinaryWriter& writer, Fn&& writeFunction, const std::vector<T>& values)
    {
        writer.WriteInt32(static_cast<int32_t>(values.size()));
        for (const T& value : values) {
            writeFunction(writer, value);
        }
    }

    static std::vector<std::string> ReadStringList(BinaryReader& reader);
    static std::vector<std::string> ReadStringArray(BinaryReader& reader) { return ReadStringList(reader); }
    static std::vector<bool> ReadBooleanArray(BinaryReader& reader);
    static std::vector<int32_t> ReadIntArray(BinaryReader& reader);

    // minElementBytes: the least an element takes on disk, so a count can be checked against
    // the bytes that remain before anything is allocated.
    template <typename T, typename Fn>
    static std::vector<T> ReadArray(BinaryReader& reader, Fn&& readFunction, size_t minElementBytes)
    {
        const int count = ReadCollectionSize(reader, minElementBytes);
        std::vector<T> values;
        values.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            values.push_back(readFunction(reader));
        }
        return values;
    }

    // A count of 0..1000 that fits in the rest of the file; anything else is a load error.
    static int ReadCollectionSize(BinaryReader& reader, size_t minElementBytes = 1);
};

} // namespace Trovask::Vorn
