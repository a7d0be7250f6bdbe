#pragma once
// The share sheet: a request with a URL and a text, handed over; nothing comes back.
#include <string>

namespace velora {

struct ShareRequest {
  std::string url;
  std::string text;
};

class IShareService {
public:
  virtual ~IShareService() = default;
  virtual void Share(const ShareRequest& request) = 0;
};

} // namespace velora
