#pragma once

#include <QString>
#include <vector>

// Which camera the user chose for each device index, by name, in
// Config.ini ([Camera] "Device<N>"). A project keeps only the index; when
// the cameras come back in another order (plugged into other ports, or
// another one added), the remembered name finds the chosen camera again.
class TCameraNames {
 public:
  static void Remember(int Index, const QString& Name);
  static QString Remembered(int Index);
  // The index the camera remembered for Index sits at now among Names;
  // Index itself when nothing is remembered for it, when it is still there,
  // or when it is gone.
  static int Rebind(int Index, const std::vector<QString>& Names);
};
