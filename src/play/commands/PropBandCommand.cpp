/*
 * Logs which prop is being banned, then passes the ban to the prop bar; the switch affects only
 * the log text.
 */
#include "play/commands/PropBandCommand.h"

#include "engine/platform/Log.h"
#include "play/PropBar.h"

namespace stowlark {

void PropBandCommand::OnExecute() {
  switch (prop_) {
    case PropBandType::AllProps: engine::Log::Info("当前要禁用的是所有道具"); break;
    case PropBandType::BackProp: engine::Log::Info("当前要禁用的是返回道具"); break;
    case PropBandType::RefreshProp: engine::Log::Info("当前要禁用的是刷新道具"); break;
  }
  bar_.Ban(prop_);
}

}  // namespace stowlark
