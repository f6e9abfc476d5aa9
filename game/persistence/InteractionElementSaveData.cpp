/*
 * Converts a device record to and from JSON, solved flag first and the device's own fields through
 * the virtual WriteFields and ReadFields, and raises the shared event when SetSolved changes the
 * flag.
 */
#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Vorn {

void InteractionElementSaveData::SetSolved(bool value)
{
    if (value == solved) {
        return;
    }
    solved = value;
    ElementSolved.Raise();
}

std::string InteractionElementSaveData::ToJson() const
{
    Engine::JsonWriter writer;
    writer.Field("solved", solved);
    WriteFields(writer);
    return writer.Str();
}

bool InteractionElementSaveData::FromJson(std::string_view text, std::string& error)
{
    Engine::JsonReader reader;
    // Bad text returns before a field is touched, so the record keeps its state.
    if (!Engine::JsonReader::Parse(text, reader, error)) {
        return false;
    }
    // Reading restores state; it is not a solve, so no event.
    reader.TryGetBool("solved", solved);
    ReadFields(reader);
    return true;
}

} // namespace Trovask::Vorn
