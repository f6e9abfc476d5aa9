#pragma once
// A ring of the most recent values of a stream, with an average (input smoothing) and an
// order-aware comparison oldest-first (matching the last key presses against a melody).
#include <stdexcept>
#include <vector>

#include "engine/math/Vector.h"

namespace Trovask::Vorn {

template <typename T>
class RollingBuffer {
public:
    explicit RollingBuffer(int capacity)
    {
        if (capacity <= 0) {
            throw std::invalid_argument("capacity");
        }
        buffer.assign(static_cast<size_t>(capacity), T{});
    }
    virtual ~RollingBuffer() = default;

    virtual T Combine(const T& a, const T& b) const = 0;
    virtual T Average(const T& combined, int count) const = 0;

    void Add(const T& value)
    {
        currentIndex = (currentIndex + 1) % BufferSize();
        if (currentSize < BufferSize()) {
            ++currentSize;
        }
        buffer[static_cast<size_t>(currentIndex)] = value;
    }

    // The stored values stay in the ring; only the bookkeeping forgets them.
    void Clear()
    {
        currentSize = 0;
        currentIndex = -1;
    }

    // Before the ring wraps, slots 0..size-1 hold exactly the stored values; after, size is the
    // capacity, so summing those slots is always right.
    T GetAverage() const
    {
        if (currentSize == 0) {
            return T{};
        }
        T combined{};
        for (int i = 0; i < currentSize; ++i) {
            combined = Combine(combined, buffer[static_cast<size_t>(i)]);
        }
        return Average(combined, currentSize);
    }

    bool BufferEquals(const std::vector<T>& values) const
    {
        if (static_cast<size_t>(currentSize) != values.size()) {
            return false;
        }
        for (int i = 0; i < currentSize; ++i) {
            if (!(values[static_cast<size_t>(i)] == buffer[static_cast<size_t>(GetBufferIndex(i))])) {
                return false;
            }
        }
        return true;
    }

    int BufferSize() const { return static_cast<int>(buffer.size()); }
    int CurrentSize() const { return currentSize; }
    int CurrentIndex() const { return currentIndex; }
    // The ring in slot order, as it is stored.
    const std::vector<T>& Slots() const { return buffer; }

    // Takes a stored ring. False, and the buffer unchanged, unless the ring has slots and the
    // size and index fit them: an empty ring has index -1, a filled one an index of a slot.
    bool Restore(int size, int index, std::vector<T> slots)
    {
        const int capacity = static_cast<int>(slots.size());
        const bool fits = capacity > 0 && size >= 0 && size <= capacity &&
                          (size == 0 ? index == -1 : index >= 0 && index < capacity);
        if (!fits) {
            return false;
        }
        currentSize = size;
        currentIndex = index;
        buffer = std::move(slots);
        return true;
    }

    // The slot of the i-th oldest stored value.
    int GetBufferIndex(int i) const
    {
        int start = currentIndex - currentSize + 1;
        if (start < 0) {
            start += BufferSize();
        }
        return (start + i) % BufferSize();
    }

protected:
    int currentSize = 0;
    int currentIndex = -1;
    std::vector<T> buffer;
};

class FloatRollingBuffer : public RollingBuffer<float> {
public:
    using RollingBuffer::RollingBuffer;
    float Combine(const float& a, const float& b) const override { return a + b; }
    float Average(const float& combined, int count) const override { return combined / static_cast<float>(count); }
};

class Vector3RollingBuffer : public RollingBuffer<Engine::Vector3> {
public:
    using RollingBuffer::RollingBuffer;
    Engine::Vector3 Combine(const Engine::Vector3& a, const Engine::Vector3& b) const override
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    Engine::Vector3 Average(const Engine::Vector3& combined, int count) const override
    {
        float n = static_cast<float>(count);
        return {combined.x / n, combined.y / n, combined.z / n};
    }
};

} // namespace Trovask::Vorn
