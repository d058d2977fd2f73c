#pragma once

// Constants shared by the whole program.

inline constexpr int csWhiteBoardWidth = 640;
inline constexpr int csWhiteBoardHeight = 800;
inline constexpr int csCameraDCWidth = 160;  // default size of a camera media
inline constexpr int csCameraDCHeigh = 120;
inline constexpr int csQuality = 60;
inline constexpr int csComposeRefreshTime = 30;

// Written into every project file and shown by the About window.
inline constexpr const char* csSoftwareVer = "1.2.5";
// The project file format this program writes, and the newest it opens.
inline constexpr const char* csProjectFileVer = "1.3";
inline constexpr const char* csProjectExtensionName = "cyp";

// Base of the program's own window messages (WM_USER).
inline constexpr int csUserMessageBase = 1024;
