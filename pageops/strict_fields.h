// Fields read strictly, for the commands that have no page in the window
// (the call-centre and Engset commands of the batch program): a field's
// text must be all of it a number in the field's range, or empty where the
// field may be left out. A fault is reported as every command reports one:
// a message box naming the field, then the focus on it.
#pragma once

#include <optional>
#include <string>

#include "pageops/field_page.h"

// What a number field may hold; written with designated initializers, the
// flags not named false.
struct StrictRule {
    int id;
    const char* name; // the quantity in the messages: 平均処理時間
    double low;       // the range, in the field's own unit (percent for a probability)
    double high;
    bool lowIncluded = false;
    bool highIncluded = false;
    bool whole = false;    // a count: no fraction
    bool infinity = false; // "inf" taken (above any high)
};

// ReadStrict: the number in field `rule.id` of `page`; for an empty field
// (blanks and tabs only) `absent` (nothing when the field must be given).
// Reports, under `caption`, a text that is no number ("<name>が数値でない"),
// a fraction in a count ("<name>が整数でない > 12.5"), a value out of the
// range ("<name>範囲(1～86400)外 > 0", an end not in it marked:
// "範囲(0～100未満)"; a number too large for a double, "1e400", as written),
// or an empty field that must be given ("<name>が必要"), and then gives
// nothing. A fraction is told before the range.
std::optional<double> ReadStrict(FieldPage& page, const StrictRule& rule, const char* caption,
                                 std::optional<double> absent);

// The message of ReadStrict for `v` outside the range of `rule`.
std::string OutOfRangeMessage(const StrictRule& rule, double v);

// The range of `rule` as that message gives it: "(0超～100未満)".
std::string RangeText(const StrictRule& rule);

// Whether field `id` of `page` holds any text.
bool FieldGiven(FieldPage& page, int id);

// GivenOneOf: which of fields `first` and `second` of `page`, two ways of
// giving one quantity, holds text: its id. Reports, under `caption`,
// `bothMessage` on `second` when both do and `neitherMessage` on `first`
// when neither does, and then gives nothing.
std::optional<int> GivenOneOf(FieldPage& page, int first, int second, const char* bothMessage,
                              const char* neitherMessage, const char* caption);
