/*
 * Registers the SDL_ttf environment with GoogleTest during static initialisation, before tests
 * run.
 */
#include "ContentTestEnvironment.h"

namespace {
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new contenttest::ContentTestEnvironment);
}  // namespace
