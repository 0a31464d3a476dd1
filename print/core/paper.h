#pragma once
// The paper a printout starts on before the user sets one up: the paper of
// the builder's country. Most of the world prints on A4; the United States,
// Canada, Mexico, most of Central America, several South American countries
// and the Philippines print on Letter. The country is read from the locale
// that rules paper, as the C library takes it: LC_ALL, else LC_PAPER, else
// LANG (an empty variable counts as unset).

#include <string_view>

namespace marlune {

enum class Paper { A4, Letter };

Paper paperOfLocale(std::string_view lcAll, std::string_view lcPaper, std::string_view lang);

} // namespace marlune
