#pragma once

#include <cstdint>
#include <vector>

#include "entity/designed/uMediaObject.h"

// The pseudo media that edits several selected media at once: values typed
// into its four geometry rows go to every selected media; rows left empty
// change nothing. It has no face and is never created by name.
class TMedia_MultiSelect : public TMediaObject {
 public:
  TMedia_MultiSelect();
  const char* ClassName() const override { return "TMedia_MultiSelect"; }

  // How many leading bag rows the selected media share.
  static constexpr int MultiMediaDataItemCount = 4;
  std::vector<TDesignedMedia*> CurrentMultiDesignedMediaList;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool IsInitData = false;

  void InitData();
  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  void RefreshMedia() override;

 private:
  void WriteMultiSelectMediaData();
  void RefreshMultiSelectMedia();
};
