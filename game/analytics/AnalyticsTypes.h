#pragma once

namespace Trovask::Vorn {

// The analytics reporter, the review triggers and the feedback form's components.
void RegisterAnalyticsTypes();

} // namespace Trovask::Vorn
