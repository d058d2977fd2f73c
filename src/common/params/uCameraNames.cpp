/*
 * Stores the chosen camera name for each device index in the config file. Later, it maps a stored
 * index to the position that name now holds in the current device list.
 */
#include "common/params/uCameraNames.h"

#include "platform/ini/uIniFile.h"
#include "platform/paths/uAppPaths.h"

namespace {
const QString kSection = QStringLiteral("Camera");
QString Key(int Index) { return QStringLiteral("Device%1").arg(Index); }
}  // namespace

void TCameraNames::Remember(int Index, const QString& Name) {
  // An unchanged name skips the write, so picking the same camera again does not rewrite the file.
  if (Index < 0 || Name.isEmpty() || Remembered(Index) == Name) return;
  TIniFile ini(AppPaths::ConfigFile());
  ini.WriteString(kSection, Key(Index), Name);
  // A camera that cannot be remembered still works; only a later reorder
  // would not be followed.
  ini.UpdateFile();
}

QString TCameraNames::Remembered(int Index) {
  if (Index < 0) return {};
  const TIniFile ini(AppPaths::ConfigFile());
  return ini.ReadString(kSection, Key(Index), QString());
}

int TCameraNames::Rebind(int Index, const std::vector<QString>& Names) {
  const QString name = Remembered(Index);
  if (name.isEmpty()) return Index;
  // The stored position wins while it still holds the name, so among duplicate names the search
  // below is used only after the camera moved. For example, with Names {"A","B"} and "B"
  // remembered for 0, the result is 1.
  if (Index >= 0 && Index < int(Names.size()) && Names[std::size_t(Index)] == name) return Index;
  for (std::size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) return int(i);
  return Index;
}
