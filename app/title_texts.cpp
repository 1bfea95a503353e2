#include "app/title_texts.h"

namespace app {

std::string VersionTitle;
std::string ReleaseText;

}  // namespace app
