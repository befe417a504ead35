#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/JsonRecord.h"

namespace stowlark {

// What a save file holds around its records: the number of the change that
// wrote it and the names of every save that change wrote, so that a file
// restored from its last good copy can be matched with the others:
//   {"change":N,"with":["PlayerData","SDKData"],"data":RECORDS}
// Files of older builds hold the bare records (change 0, with nothing).
struct SaveEnvelope {
  long long change = 0;
  std::vector<std::string> with;
};

std::string WrapSave(long long change, const std::vector<std::string>& with, const std::string& recordsJson);
// The envelope of a decoded save text, its records in `data`; nothing (with
// the reason) when it is not JSON or a malformed envelope.
std::optional<SaveEnvelope> UnwrapSave(const std::string& plainText, Json& data, std::string& error);

}  // namespace stowlark
