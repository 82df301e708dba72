#pragma once
// How a long scan that the user may stop with Esc ended: the implicit
// curve's grid scan and the inequality systems' walk along the x axis
// answer alike.

namespace velk {

enum class ScanOutcome { Completed, Aborted };

}  // namespace velk
