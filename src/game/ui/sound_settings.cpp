/*
 * Sends reads and writes of the switches to the installed functions, or to a map in memory for
 * whichever of the two is unset.
 */
#include "game/ui/sound_settings.h"

#include <map>

namespace {

struct Store {
  SoundSettings::Reader reader;
  SoundSettings::Writer writer;
  std::map<std::string, std::string> memory;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

// Values set earlier stay in memory and are not copied to the new store.
void SoundSettings::Install(Reader reader, Writer writer) {
  TheStore().reader = std::move(reader);
  TheStore().writer = std::move(writer);
}

std::string SoundSettings::Get(const std::string& key) {
  Store& store = TheStore();
  if (store.reader) return store.reader(key);
  const auto found = store.memory.find(key);
  return found == store.memory.end() ? "" : found->second;
}

void SoundSettings::Set(const std::string& key, const std::string& value) {
  Store& store = TheStore();
  if (store.writer) {
    store.writer(key, value);
  } else {
    store.memory[key] = value;
  }
}
