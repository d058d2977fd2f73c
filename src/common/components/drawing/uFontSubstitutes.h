#pragma once

// Projects and settings name the usual Chinese Windows fonts (宋体, 黑体,
// 楷体...). Map them to the CJK fonts installed here so that text keeps its
// look and never shows missing-glyph boxes.
void InstallChineseFontSubstitutes();
