#pragma once
// A hook run before each call a log makes to its storage: tests hold a call at a gate,
// count the names tried or make a call fail. False: the call fails as the storage's
// own would ("Input/output error"), without reaching it.

#include <QString>

#include <functional>

namespace skerra {

enum class FileCall { Open, Write, Resize };

using FileCallHook = std::function<bool(FileCall call, const QString& path)>;

}  // namespace skerra
