/*
 * Puts a player's name into the message and starts the panel's slides; an empty handle skips its
 * step.
 */
#include "ui/AddFriendPopup.h"

#include "ui/UISlide.h"

namespace velora {

void AddFriendPopup::SetName(std::string_view playerName) {
  std::string message = messageFormat;
  // Resumes behind the inserted name, so a name containing "{0}" cannot loop.
  for (std::size_t at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + playerName.size()))
    message.replace(at, 3, playerName);
  if (engine::ui::Text* t = text.get()) t->setText(message);
}

void AddFriendPopup::Show() {
  if (UISlide* s = uiSlide.get()) s->SlideToCenter();
}

void AddFriendPopup::Hide() {
  if (UISlide* s = uiSlide.get()) s->SlideToBottom();
}

} // namespace velora
