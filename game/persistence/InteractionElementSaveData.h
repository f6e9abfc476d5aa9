#pragma once
// The saved record of a puzzle device. One record per record type lives in the save file, stored
// as the type's name and the record's compact JSON: "solved" first, then the device's own fields
// in declaration order (a device record overrides WriteFields and ReadFields).
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/event/Event.h"
#include "engine/json/Json.h"

namespace Trovask::Vorn {

class InteractionElementSaveData {
public:
    InteractionElementSaveData() = default;
    virtual ~InteractionElementSaveData() = default;

    // Raised whenever the solved flag of any record changes.
    static inline Engine::Event<> ElementSolved{Engine::StaticEvent};

    // The exact run-time type; a subclass is another type.
    std::type_index Type() const { return typeid(*this); }

    bool Solved() const { return solved; }
    void SetSolved(bool value);

    std::string ToJson() const;
    // Reads a JSON object into this record; missing members keep their values, as do members of
    // the wrong type. False (and error set) when the text is no JSON object.
    bool FromJson(std::string_view text, std::string& error);

protected:
    virtual void WriteFields(Engine::JsonWriter& writer) const {}
    virtual void ReadFields(const Engine::JsonReader& reader) {}

private:
    bool solved = false;
};

} // namespace Trovask::Vorn
