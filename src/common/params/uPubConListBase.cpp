/*
 * Size computations without a window. The fixed size first replaces the stored advertising layout
 * from its source, when one is set, so a later old-size computation reuses the layout fetched
 * last.
 */
#include "common/params/uPubConListBase.h"

#include "common/params/uSystemParameter.h"

TRect TPubConListBase::ComputeFixedViewSize() {
  if (!FSystemParameter) return {};
  if (FAdvertLayoutSource) FAdvertLayout = FAdvertLayoutSource();
  return TFrameLayout::ComputeFixedViewSize(*FSystemParameter, FAdvertLayout);
}

TRect TPubConListBase::ComputeOldViewSize() {
  if (!FSystemParameter) return {};
  const QSize area = CentreAreaSize();
  return TFrameLayout::ComputeOldViewSize(*FSystemParameter, FAdvertLayout, area.width(),
                                          area.height());
}
