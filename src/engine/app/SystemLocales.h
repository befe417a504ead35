#pragma once
#include <string>
#include <vector>

namespace engine {

// The system's preferred locales, most preferred first ("zh_CN", "en"): the
// desktop's language settings, the browser's navigator.languages. Empty when
// the system says nothing.
std::vector<std::string> SystemLocales();

}  // namespace engine
