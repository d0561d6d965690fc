#pragma once
// The module's message strings (identifiers 65072..65231), each shown through the translator.

#include <initializer_list>
#include <string>
#include <string_view>

// The text as written, the dictionary key; empty for an identifier the module does not have.
std::string_view MsgSource(int id);
// The translated text of message `id`.
std::string Msg(int id);
// The "%s" places of a translated text filled in order by plain replacement.
std::string FillPlaces(std::string_view text, std::initializer_list<std::string_view> values);

// Refusals of data that the calculations cannot handle, which have no identifier of their own.
// Like the numbered texts they are dictionary keys and are shown through the translator; "%s"
// places are filled after the translation.
inline constexpr std::string_view CutterTeethRefusal =
    "Расчет не может быть выполнен при числе зубьев долбяка||равном или большем числу зубьев колеса!";
inline constexpr std::string_view CutterTipRefusal =
    "Расчет не может быть выполнен:||диаметр вершин долбяка для обработки колеса не задан!";
inline constexpr std::string_view TipIterationRefusal =
    "Расчет по диаметрам вершин не сходится.||Дальнейший расчет не выполняется!||Измените "
    "значения диаметров!";
// The teeth of the ring gear's cutter.
inline constexpr std::string_view CutterEngagementRefusal =
    "Расчет не может быть выполнен:||станочное зацепление колеса с долбяком (число зубьев долбяка %s) "
    "невозможно:||смещение колеса слишком мало для этого долбяка!";
// The teeth of the pinion's cutter.
inline constexpr std::string_view PinionCutterEngagementRefusal =
    "Расчет не может быть выполнен:||станочное зацепление шестерни с долбяком (число зубьев долбяка %s) "
    "невозможно:||смещение шестерни слишком мало для этого долбяка!";
// "роликам" or "шарикам", "ролика" or "шарика", the diameter in mm.
inline constexpr std::string_view RollerTooSmallRefusal =
    "Размер по %s шестерни не может быть вычислен:||диаметр %s %s мм слишком мал, чтобы касаться "
    "боковых сторон зубьев!";
inline constexpr std::string_view RollerTooLargeRefusal =
    "Размер по %s колеса не может быть вычислен:||диаметр %s %s мм слишком велик, чтобы касаться "
    "боковых сторон зубьев!";
