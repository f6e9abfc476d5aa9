#pragma once
// A bag that hands out its items in random order without repeats: each pass gives every item
// once, and the last item of a pass is never the first of the next. In remove mode a drawn item
// leaves the bag for good, so the bag runs out after Count() draws.
#include "engine/math/Random.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Trovask {

class IRandomRangeProvider {
public:
    virtual ~IRandomRangeProvider() = default;
    // An integer from min inclusive to max exclusive (min when the range is empty).
    virtual int Range(int min, int max) = 0;
};

// The default: a uniform generator shared by every bag.
class DefaultRandomRangeProvider : public IRandomRangeProvider {
public:
    int Range(int min, int max) override { return Shared().Range(min, max); }
    static Engine::Random& Shared()
    {
        static Engine::Random random(0x5F3759DFu);
        return random;
    }
};

template <typename T>
class ShuffleBag {
public:
    explicit ShuffleBag(int capacity = 0, std::shared_ptr<IRandomRangeProvider> provider = nullptr)
        : randomProvider(provider ? std::move(provider) : std::make_shared<DefaultRandomRangeProvider>())
    {
        items.reserve(static_cast<size_t>(capacity < 0 ? 0 : capacity));
    }
    explicit ShuffleBag(std::vector<T> initial, std::shared_ptr<IRandomRangeProvider> provider = nullptr)
        : items(std::move(initial)),
          randomProvider(provider ? std::move(provider) : std::make_shared<DefaultRandomRangeProvider>())
    {
    }

    // Appends; the cursor stays where it is.
    void AddRange(const std::vector<T>& more) { items.insert(items.end(), more.begin(), more.end()); }

    // Throws std::logic_error for an empty bag. A bag that has run out in remove mode yields a
    // default T (none) instead of reading past its end.
    T Next(bool remove = false)
    {
        if (items.empty()) {
            throw std::logic_error("ShuffleBag: the bag is empty");
        }
        if (!HasItems()) {
            return T{};
        }
        // On a new pass the last slot is left out, so its item (the last one handed out) cannot
        // come twice in a row.
        const int count = Count();
        const int upper = count - (cursor == 0 && count > 1 ? 1 : 0);
        int r = randomProvider->Range(cursor, upper);
        if (r < cursor || r >= count) {
            r = cursor;
        }
        std::swap(items[static_cast<size_t>(r)], items[static_cast<size_t>(cursor)]);
        T chosen = items[static_cast<size_t>(cursor)];
        ++cursor;
        if (!remove && cursor >= count) {
            cursor = 0;
        }
        return chosen;
    }

    void Clear()
    {
        items.clear();
        cursor = 0;
    }
    int Count() const { return static_cast<int>(items.size()); }
    bool HasItems() const { return cursor < Count(); }
    int Cursor() const { return cursor; }

    typename std::vector<T>::const_iterator begin() const { return items.begin(); }
    typename std::vector<T>::const_iterator end() const { return items.end(); }

private:
    std::vector<T> items;
    int32_t cursor = 0;
    std::shared_ptr<IRandomRangeProvider> randomProvider;
};

} // namespace Trovask
