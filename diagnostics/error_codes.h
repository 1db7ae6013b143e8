// The error codes of the catalogue, one named constant each, so that code names what it reports.
#pragma once

#include <cstddef>
#include <iterator>

// A call reads பிழை(kMissingIfCondition, line); the texts stay in the reports
// and the tests that check them. Grouped as the catalogue groups them:
// 1xx letters and layout, 2xx syntax, 3xx meaning and run time, 4xx web applications.

inline constexpr char kUnknownSymbol[] = "ஞவ-101";
// Each constant is an inline array, so all files that include this header share one object, and
// its bytes can be read at build time by the order check at the end. A new code needs both its
// constant here and its entry in kErrorCodes: the check reads only that list and does not notice a
// constant left out of it.
inline constexpr char kUnterminatedString[] = "ஞவ-102";
inline constexpr char kUnterminatedChar[] = "ஞவ-103";
inline constexpr char kSecondDecimalPoint[] = "ஞவ-104";
inline constexpr char kEmptyChar[] = "ஞவ-105";
inline constexpr char kLoneVowelSign[] = "ஞவ-106";
inline constexpr char kBadLetterSequence[] = "ஞவ-107";
inline constexpr char kNameStartsWithDigit[] = "ஞவ-108";
inline constexpr char kMixedDigitScripts[] = "ஞவ-109";
inline constexpr char kMixedIndentation[] = "ஞவ-110";
inline constexpr char kInconsistentIndentation[] = "ஞவ-111";
inline constexpr char kSplitKeyword[] = "ஞவ-112";
inline constexpr char kKeywordTypo[] = "ஞவ-113";
inline constexpr char kVowelSignAfterVowel[] = "ஞவ-114";
inline constexpr char kGranthaLetter[] = "ஞவ-115";
// The numbers go from 115 to 117. The order check asks only that each code be greater than the one
// before it, so a gap is allowed.
inline constexpr char kInvisibleCharacter[] = "ஞவ-117";
inline constexpr char kUnclosedComment[] = "ஞவ-118";

// From here the tens digit gathers related codes: 22x conditions and loops, 23x functions, 24x web
// headers, 25x widgets, 26x animations, 28x imports. A new code takes a free number among its
// relatives, and that number fixes its place in kErrorCodes.
inline constexpr char kStandaloneExpression[] = "ஞவ-201";
inline constexpr char kMissingColon[] = "ஞவ-202";
inline constexpr char kMissingOpenParenthesis[] = "ஞவ-203";
inline constexpr char kMissingCloseParenthesis[] = "ஞவ-204";
inline constexpr char kMissingCloseBracket[] = "ஞவ-205";
inline constexpr char kMissingCloseBrace[] = "ஞவ-206";
inline constexpr char kMissingComma[] = "ஞவ-207";
inline constexpr char kMissingEquals[] = "ஞவ-208";
inline constexpr char kUnexpectedClosingSymbol[] = "ஞவ-209";
inline constexpr char kInvalidName[] = "ஞவ-210";
inline constexpr char kInvalidAssignmentTarget[] = "ஞவ-211";
inline constexpr char kInvalidMapKey[] = "ஞவ-212";
inline constexpr char kMissingIfCondition[] = "ஞவ-221";
inline constexpr char kMalformedWhile[] = "ஞவ-222";
inline constexpr char kMalformedForEach[] = "ஞவ-223";
inline constexpr char kMalformedSwitch[] = "ஞவ-224";
inline constexpr char kSecondDefaultArm[] = "ஞவ-225";
inline constexpr char kMissingFunctionName[] = "ஞவ-231";
inline constexpr char kInvalidParameterName[] = "ஞவ-232";
inline constexpr char kReturnOutsideFunction[] = "ஞவ-233";
inline constexpr char kLambdaWithBlock[] = "ஞவ-234";
inline constexpr char kMissingWebAppName[] = "ஞவ-241";
inline constexpr char kMissingWebBody[] = "ஞவ-242";
inline constexpr char kMalformedWebHeader[] = "ஞவ-243";
inline constexpr char kMalformedWebDefinitions[] = "ஞவ-244";
inline constexpr char kUnknownWidget[] = "ஞவ-251";
inline constexpr char kMalformedWidgetProperty[] = "ஞவ-252";
inline constexpr char kMalformedTextWidget[] = "ஞவ-253";
inline constexpr char kMalformedImageWidget[] = "ஞவ-254";
inline constexpr char kMissingAnimationDuration[] = "ஞவ-261";
// Distinct from kInvalidAnimationCurve (371): this one belongs to the syntax group, that one to
// meaning and run time. The same split parts kMissingAnimationTarget (263) from
// kInvalidAnimationTarget (372).
inline constexpr char kInvalidAnimationKind[] = "ஞவ-262";
inline constexpr char kMissingAnimationTarget[] = "ஞவ-263";
inline constexpr char kMissingSelf[] = "ஞவ-271";
// Not to be mixed up with kNoParentStructure (323), which has its own code in the next group.
inline constexpr char kUnknownParentStructure[] = "ஞவ-272";
inline constexpr char kNotYetProvided[] = "ஞவ-273";
inline constexpr char kImportNotFound[] = "ஞவ-281";
inline constexpr char kCircularImport[] = "ஞவ-282";
inline constexpr char kSafetyLimit[] = "ஞவ-291";
inline constexpr char kUnexpectedEndOfFile[] = "ஞவ-292";

// The tens gather relatives here too: 32x members and structures, 33x calls and returns, 34x
// files, 36x widget properties, colours and fonts.
inline constexpr char kZeroDivisor[] = "ஞவ-301";
inline constexpr char kConversionFailed[] = "ஞவ-302";
inline constexpr char kTypeMismatch[] = "ஞவ-303";
inline constexpr char kUndeclaredVariable[] = "ஞவ-304";
inline constexpr char kNumberOverflow[] = "ஞவ-305";
inline constexpr char kIndexOutOfBounds[] = "ஞவ-311";
inline constexpr char kMissingMapKey[] = "ஞவ-312";
inline constexpr char kNullAccess[] = "ஞவ-313";
inline constexpr char kItemNotFound[] = "ஞவ-314";
inline constexpr char kConstantReassigned[] = "ஞவ-315";
inline constexpr char kPrivateAccess[] = "ஞவ-321";
inline constexpr char kImmutableTime[] = "ஞவ-322";
inline constexpr char kNoParentStructure[] = "ஞவ-323";
inline constexpr char kMemberNotFound[] = "ஞவ-324";
inline constexpr char kSelfOutsideStructure[] = "ஞவ-325";
inline constexpr char kArgumentCountMismatch[] = "ஞவ-331";
inline constexpr char kNotCallable[] = "ஞவ-332";
inline constexpr char kArgumentsWithoutConstructor[] = "ஞவ-333";
inline constexpr char kReturnTypeMismatch[] = "ஞவ-334";
// Kept apart from kStackOverflow (381), so the two can be reported with different texts.
inline constexpr char kEndlessRecursion[] = "ஞவ-335";
inline constexpr char kFileOpenFailed[] = "ஞவ-341";
inline constexpr char kInvalidPath[] = "ஞவ-342";
inline constexpr char kFileWriteFailed[] = "ஞவ-343";
inline constexpr char kFileReadFailed[] = "ஞவ-344";
inline constexpr char kPageNotFound[] = "ஞவ-351";
inline constexpr char kWidgetIdNotFound[] = "ஞவ-352";
inline constexpr char kNetworkFailure[] = "ஞவ-353";
inline constexpr char kViewportOverflow[] = "ஞவ-354";
inline constexpr char kMissingWidgetProperty[] = "ஞவ-361";
inline constexpr char kInvalidColour[] = "ஞவ-362";
inline constexpr char kFontLoadFailed[] = "ஞவ-363";
inline constexpr char kInvalidAnimationCurve[] = "ஞவ-371";
inline constexpr char kInvalidAnimationTarget[] = "ஞவ-372";
inline constexpr char kStackOverflow[] = "ஞவ-381";
inline constexpr char kOutOfMemory[] = "ஞவ-382";
// The jump from 382 leaves 383 to 398 free; a code added there goes before this one in
// kErrorCodes.
inline constexpr char kUnknownError[] = "ஞவ-399";

// These two close kErrorCodes, since any 4xx text sorts after 399 at its first digit.
inline constexpr char kIncompleteWebApp[] = "ஞவ-401";
inline constexpr char kInvalidWebAppProperty[] = "ஞவ-402";

// Every code above, in ascending order: the catalogue holds exactly these.
inline constexpr const char* kErrorCodes[] = {
    kUnknownSymbol, kUnterminatedString, kUnterminatedChar, kSecondDecimalPoint, kEmptyChar, kLoneVowelSign,
    kBadLetterSequence, kNameStartsWithDigit, kMixedDigitScripts, kMixedIndentation, kInconsistentIndentation,
    kSplitKeyword, kKeywordTypo, kVowelSignAfterVowel, kGranthaLetter, kInvisibleCharacter, kUnclosedComment,
    kStandaloneExpression, kMissingColon, kMissingOpenParenthesis, kMissingCloseParenthesis, kMissingCloseBracket,
    kMissingCloseBrace, kMissingComma, kMissingEquals, kUnexpectedClosingSymbol, kInvalidName,
    kInvalidAssignmentTarget, kInvalidMapKey, kMissingIfCondition, kMalformedWhile, kMalformedForEach,
    kMalformedSwitch, kSecondDefaultArm, kMissingFunctionName, kInvalidParameterName, kReturnOutsideFunction,
    kLambdaWithBlock, kMissingWebAppName, kMissingWebBody, kMalformedWebHeader, kMalformedWebDefinitions,
    kUnknownWidget, kMalformedWidgetProperty, kMalformedTextWidget, kMalformedImageWidget,
    kMissingAnimationDuration, kInvalidAnimationKind, kMissingAnimationTarget, kMissingSelf,
    kUnknownParentStructure, kNotYetProvided, kImportNotFound, kCircularImport, kSafetyLimit, kUnexpectedEndOfFile,
    kZeroDivisor, kConversionFailed, kTypeMismatch, kUndeclaredVariable, kNumberOverflow, kIndexOutOfBounds,
    kMissingMapKey, kNullAccess, kItemNotFound, kConstantReassigned, kPrivateAccess, kImmutableTime,
    kNoParentStructure, kMemberNotFound, kSelfOutsideStructure, kArgumentCountMismatch, kNotCallable,
    kArgumentsWithoutConstructor, kReturnTypeMismatch, kEndlessRecursion, kFileOpenFailed, kInvalidPath,
    kFileWriteFailed, kFileReadFailed, kPageNotFound, kWidgetIdNotFound, kNetworkFailure, kViewportOverflow,
    kMissingWidgetProperty, kInvalidColour, kFontLoadFailed, kInvalidAnimationCurve, kInvalidAnimationTarget,
    kStackOverflow, kOutOfMemory, kUnknownError, kIncompleteWebApp, kInvalidWebAppProperty,
};

namespace error_code_checks {
// Compares byte by byte in the manner of strcmp, which cannot be relied on in a constant
// expression. The result is negative, zero or positive. The loop stops at the first difference or
// at the end of a; if b ends first, its null differs from a's byte, so neither text is read past
// its end.
constexpr int compare(const char* a, const char* b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    // The casts matter because the Tamil letters are stored as bytes that a signed char may hold
    // as negative numbers. The codes share their prefix, so the digits decide: 115 against 117
    // gives '5' - '7' = -2.
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}
// Texts are compared, not numbers. The two orders agree while every code has the same prefix and
// three digits; a code ending in 1000 would sort before 101, because its third digit 0 is less
// than 1.
constexpr bool strictlyAscending() {
    // Starting at 1 gives every entry looked at a neighbour before it. Comparing neighbours is
    // enough: if each is greater than the last, no two entries anywhere in the list can be equal.
    for (std::size_t i = 1; i < std::size(kErrorCodes); ++i) {
        // Zero fails as well as a positive result. A code listed twice in a row runs to both
        // closing nulls and gives 0; 202 placed before 201 gives '2' - '1' = 1.
        if (compare(kErrorCodes[i - 1], kErrorCodes[i]) >= 0) return false;
    }
    // Reached only when no neighbouring pair was equal or out of order.
    return true;
}
}  // namespace error_code_checks
// Ascending order makes a code listed twice, or two constants of one code, a build error.
static_assert(error_code_checks::strictlyAscending(), "kErrorCodes must be strictly ascending");
