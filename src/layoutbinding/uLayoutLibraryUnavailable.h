#pragma once

#include <QString>
#include <stdexcept>

// Start-up cannot go on without the layout library: the design panel would
// have no editing at all. The user has already been told why; whoever
// catches this ends the program without a further message.
class ELayoutLibraryUnavailable : public std::runtime_error {
 public:
  explicit ELayoutLibraryUnavailable(const QString& aLibraryPath)
      : std::runtime_error("layout library unavailable: " + aLibraryPath.toStdString()),
        LibraryPath(aLibraryPath) {}

  QString LibraryPath;
};
