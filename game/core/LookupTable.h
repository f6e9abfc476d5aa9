#pragma once
// Small keyed tables kept as two parallel arrays (keys and values) searched linearly, so the same
// plain data is authored, stored in save files and read back without conversion. Tables stay
// small (tens of entries), which makes the linear search the cheapest lookup.
//
// LookupTable is the embeddable table of save files and components: a missing key is an error
// for Find. LookupTableAsset is the authored stand-alone table with a forgiving Find.
#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace Trovask::Vorn {

namespace LookupTableDetail {

template <typename T>
std::string KeyText(const T& key)
{
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(key);
    } else if constexpr (requires(std::ostream& s) { s << key; }) {
        std::ostringstream text;
        text << key;
        return text.str();
    } else {
        return "?";
    }
}

template <typename T>
void CheckNotAbsent(const T& key)
{
    if constexpr (std::is_pointer_v<T>) {
        if (key == nullptr) {
            throw std::invalid_argument("key");
        }
    }
}

// What a lookup hands back: a reference, except for bool values (std::vector<bool> has none).
template <typename T>
using ValueResult = std::conditional_t<std::is_same_v<T, bool>, bool, const T&>;

} // namespace LookupTableDetail

template <typename TKey, typename TValue>
class LookupTable {
public:
    using ValueResult = LookupTableDetail::ValueResult<TValue>;

    LookupTable() = default;
    LookupTable(const LookupTable&) = default;
    LookupTable(LookupTable&&) noexcept = default;
    LookupTable& operator=(const LookupTable&) = default;
    LookupTable& operator=(LookupTable&&) noexcept = default;
    virtual ~LookupTable() = default;

    // Key equality first, then value equality; kinds may override either. C++ cannot overload the
    // two when the key and value types are the same, hence the two names.
    virtual bool AreKeysEqual(const TKey& keyA, const TKey& keyB) const { return keyA == keyB; }
    virtual bool AreValuesEqual(const TValue& valueA, const TValue& valueB) const { return valueA == valueB; }

    int EntryCount() const { return static_cast<int>(keys.size()); }

    const TKey& KeyAt(int index) const { return keys.at(CheckIndex(index)); }
    ValueResult ValueAt(int index) const { return values.at(CheckIndex(index)); }

    ValueResult Find(const TKey& key) const
    {
        int index = IndexOf(key);
        if (index < 0) {
            throw std::out_of_range("Key '" + LookupTableDetail::KeyText(key) + "' was not found.");
        }
        return values[static_cast<size_t>(index)];
    }
    ValueResult operator[](const TKey& key) const { return Find(key); }

    bool TryGet(const TKey& key, TValue& value) const
    {
        int index = IndexOf(key);
        value = index < 0 ? TValue{} : values[static_cast<size_t>(index)];
        return index >= 0;
    }

    bool TryGetKey(const TValue& value, TKey& key) const
    {
        if (deserialized) {
            for (size_t i = 0; i < values.size() && i < keys.size(); ++i) {
                if (AreValuesEqual(values[i], value)) {
                    key = keys[i];
                    return true;
                }
            }
        }
        key = TKey{};
        return false;
    }

    bool ContainsKey(const TKey& key) const
    {
        if constexpr (std::is_pointer_v<TKey>) {
            if (key == nullptr) {
                return false;
            }
        }
        return IndexOf(key) >= 0;
    }

    bool AddNew(const TKey& key, const TValue& value)
    {
        LookupTableDetail::CheckNotAbsent(key);
        if (IndexOf(key) >= 0) {
            return false;
        }
        deserialized = true;
        keys.push_back(key);
        values.push_back(value);
        return true;
    }

    // The indexer write: replaces the value of the first equal key, or adds the entry.
    void Set(const TKey& key, const TValue& value)
    {
        if (!deserialized) {
            Engine::Log::Error("LookupTable is not deserialized yet.");
            return;
        }
        int index = IndexOf(key);
        if (index >= 0) {
            values[static_cast<size_t>(index)] = value;
        } else {
            AddNew(key, value);
        }
    }

    // Uses the key type's own equality, not AreKeysEqual; the last entry fills the hole.
    bool Remove(const TKey& key)
    {
        size_t index = 0;
        while (index < keys.size() && !(keys[index] == key)) {
            ++index;
        }
        if (index == keys.size()) {
            return false;
        }
        if (keys.size() > 1) {
            keys[index] = keys.back();
            values[index] = values.back();
        }
        keys.pop_back();
        values.pop_back();
        return true;
    }

    void Clear()
    {
        keys.clear();
        values.clear();
    }

    void Resize(int newLength)
    {
        keys.resize(static_cast<size_t>(newLength < 0 ? 0 : newLength));
        values.resize(static_cast<size_t>(newLength < 0 ? 0 : newLength));
    }

    // The two arrays as stored (save files read and write them directly).
    const std::vector<TKey>& Keys() const { return keys; }
    const std::vector<TValue>& Values() const { return values; }
    void SetArrays(std::vector<TKey> newKeys, std::vector<TValue> newValues)
    {
        keys = std::move(newKeys);
        values = std::move(newValues);
        deserialized = true;
    }

    // A table whose data the engine has not loaded yet has no arrays at all.
    bool IsDeserialized() const { return deserialized; }
    void MarkNotDeserialized()
    {
        Clear();
        deserialized = false;
    }

protected:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    bool deserialized = true;

private:
    size_t CheckIndex(int index) const
    {
        if (index < 0 || index >= EntryCount()) {
            throw std::out_of_range("index");
        }
        return static_cast<size_t>(index);
    }

    int IndexOf(const TKey& key) const
    {
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            if (AreKeysEqual(keys[i], key)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// The authored stand-alone table: a missing key gives the default value.
class LookupTableAssetBase {
public:
    virtual ~LookupTableAssetBase() = default;
    virtual std::string KeyLabel() const { return "Key"; }
    virtual std::string ValueLabel() const { return "Value"; }
};

template <typename TKey, typename TValue>
class LookupTableAsset : public LookupTableAssetBase {
public:
    int EntryCount() const { return static_cast<int>(keys.size()); }
    const TKey& KeyAt(int index) const { return keys.at(CheckIndex(index)); }
    LookupTableDetail::ValueResult<TValue> ValueAt(int index) const { return values.at(CheckIndex(index)); }

    TValue Find(const TKey& key) const
    {
        int index = IndexOf(key);
        return index < 0 ? TValue{} : values[static_cast<size_t>(index)];
    }

    bool TryGet(const TKey& key, TValue& value) const
    {
        int index = IndexOf(key);
        value = index < 0 ? TValue{} : values[static_cast<size_t>(index)];
        return index >= 0;
    }

    bool ContainsKey(const TKey& key) const { return IndexOf(key) >= 0; }

    bool AddNew(const TKey& key, const TValue& value)
    {
        LookupTableDetail::CheckNotAbsent(key);
        if (IndexOf(key) >= 0) {
            return false;
        }
        keys.push_back(key);
        values.push_back(value);
        return true;
    }

    bool Remove(const TKey& key)
    {
        int index = IndexOf(key);
        if (index < 0) {
            return false;
        }
        if (keys.size() > 1) {
            keys[static_cast<size_t>(index)] = keys.back();
            values[static_cast<size_t>(index)] = values.back();
        }
        keys.pop_back();
        values.pop_back();
        return true;
    }

    void Clear()
    {
        keys.clear();
        values.clear();
    }

    // Shrinking drops entries from the end; growing appends default entries.
    void SetCapacity(int count)
    {
        keys.resize(static_cast<size_t>(count < 0 ? 0 : count));
        values.resize(static_cast<size_t>(count < 0 ? 0 : count));
    }

    const std::vector<TKey>& Keys() const { return keys; }
    const std::vector<TValue>& Values() const { return values; }

    // Authoring validation; nothing to check.
    void OnValidate() {}

protected:
    std::vector<TKey> keys;
    std::vector<TValue> values;

private:
    size_t CheckIndex(int index) const
    {
        if (index < 0 || index >= EntryCount()) {
            throw std::out_of_range("index");
        }
        return static_cast<size_t>(index);
    }

    int IndexOf(const TKey& key) const
    {
        for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            if (keys[i] == key) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

} // namespace Trovask::Vorn
