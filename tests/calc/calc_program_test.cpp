// kestrova-calc as its users run it: arguments, standard input and files in,
// the bytes of standard output and standard error and the exit status out.
// The same table runs natively and on both Windows builds.
#include "calc/calc_cli.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_commands.h"
#include "text/encoding.h"
#include "engine/page_runner.h"
#include "calc/progress.h"
#include "erlangb/erlangb_commands.h"
#include "erlangc/erlangc_commands.h"
#include "pageops/recording_page.h"
#include "engset/engset_commands.h"
#include "erlanga/erlanga_commands.h"
#include "exterlangb/exterlangb_commands.h"
#include "tests/calc/test_io.h"
#include "tests/chart/chart_reader.h"
#include "tests/chart/xml_reader.h"

namespace {

// One whole run of the program: what goes in and the exact bytes that must come out. The rows of
// Cases fill the members by position, so the order here is the order there. The status is 0 when
// everything was computed, 1 when a calculation was refused and 2 when the arguments, the input or
// a file stopped the run.
struct CalcCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    // What standard input delivers. It is a std::string so that it can hold zero bytes, but a
    // literal with one inside needs its length given: CsvNul passes 8 for "a,n\n1,\0\n", which
    // would otherwise end after the second comma.
    std::string in;
    // Compared byte for byte, line ends included: a single calculation ends its lines with LF,
    // while CSV output and tables written to a pipe end theirs with CR LF.
    std::string out;
    // Holds the notes and warnings of successful runs as well as errors, so a row with status 0
    // can still expect text here.
    std::string err;
    int status;
};

// GoogleTest finds this overload through the namespace of CalcCase, so it must stay beside the
// struct. Without it a failing row would be shown as a dump of the struct's bytes instead of its
// name.
void PrintTo(const CalcCase& c, std::ostream* os)
{
    *os << c.name;
}

// The page's Japanese texts as UTF-8 (the program's default; this file is
// compiled with UTF-8 texts) and as the Shift-JIS bytes of --encoding cp932.
const std::string TrafficOverflow = "呼量オーバーフロー";
// Spelled out as bytes because a plain literal here would be UTF-8, and because a text made by the
// program's own converter could not show a fault in that converter. The nine characters take 18
// bytes here and 27 in UTF-8. This and the other constants must stand above Cases, which joins
// them into its rows at start-up: the objects of one file are initialised in the order they are
// defined.
const std::string Cp932TrafficOverflow =
    "\x8c\xc4\x97\xca\x83\x49\x81\x5b\x83\x6f\x81\x5b\x83\x74\x83\x8d\x81\x5b";
// The caption that goes with a refused BlockingCommand. Expected texts put it after the message
// and before the fault, both in the lines on standard error and in the last three CSV columns.
const std::string BlockingError = "呼損率計算エラー";
const std::string Cp932BlockingError =
    "\x8c\xc4\x91\xb9\x97\xa6\x8c\x76\x8e\x5a\x83\x47\x83\x89\x81\x5b";
// Ends the messages about how the program was called. Faults found in the text of the input, such
// as a NUL byte, and files that cannot be read or written are told without it, so whether a row
// appends this constant is part of what it checks.
const std::string Usage = "Try 'kestrova-calc --help'.\n";
// 10 erl (100 calls in 1800 s, 200 in an hour) at aht 180 s, patience 300 s,
// 14 agents, T = 20 s.
const std::string PublishedErlangA =
    "wait_prob=14.526011429636117\nabandon_prob=1.398374412240893\nasa=3.878480044521025\n"
    "mean_wait=4.1951232367226785\nqueue=0.23306240204014883\nsl=91.6792091863547\n"
    "sl_answered=92.979409456852\nsl_wait=92.39560272747454\nsl_virtual=91.87136237975984\n"
    "sl_short_excluded=92.34073222785784\noccupancy=70.42973256268509\n";

// ASCII text as UTF-16LE.
std::string Utf16Le(const std::string& ascii)
{
    // Starts without a byte-order mark: the rows put \xff\xfe in front themselves, which lets
    // CsvUtf16LoneSurrogate join several pieces into one text. Only characters below 128 come out
    // right, because the high byte is always zero: "a" becomes 61 00.
    std::string wide;
    // The zero is appended as a character. As the string literal "\0" it would count as an empty C
    // string and add nothing.
    for (char c : ascii)
        wide += std::string(1, c) + '\0';
    return wide;
}

// clang-format off
const CalcCase Cases[] = {
    // One calculation per command, named in each of the ways.
    {"Blocking", {"BlockingCommand", "TrafficInput=10", "LinesInput=10"}, "", "BlockingOutput=21.458\n", "", 0},
    {"Lines", {"lines", "a=100", "Bt=1"}, "", "n=117\nB=0.979\n", "", 0},
    {"Traffic", {"erlangb-traffic", "n=10", "Bt=1"}, "", "a=4.461\nB=1.000\n", "", 0},
    {"ExtendedBlocking", {"exterlangb", "a=10", "n=15", "r=50"}, "", "B=4.069\n", "", 0},
    {"ExtendedLines", {"ExtendedLines", "a=10", "Bt=1", "r=0"}, "", "n=18\nB=0.714\n", "", 0},
    {"ExtendedTraffic", {"EXTERLANGB-TRAFFIC", "n=15", "Bt=1", "r=0"}, "", "a=8.108\nB=1.000\n", "", 0},
    {"WaitProbability", {"erlangc", "a=10", "n=15"}, "", "P(>0)_out=10.204\nLq_out=0.204\n", "", 0},
    {"MeanWait", {"erlangc-wq", "a=10", "n=15", "h=180"}, "", "Wq_out=3.674\nP(>0)_out=10.204\nLq_out=0.204\n", "", 0},
    {"WaitExceed", {"erlangc-pt", "a=10", "n=15", "h=180", "T=20"}, "", "P(>T)_out=5.855\nWq_out=3.674\nP(>0)_out=10.204\nLq_out=0.204\n", "", 0},
    {"LinesForWaitProbability", {"erlangc-lines", "a=10", "P(>0)=20"}, "", "n_out=14\nP(>0)_out=17.413\nLq_out=0.435\n", "", 0},
    {"TrafficForWaitProbability", {"erlangc-traffic", "n=15", "P0=20"}, "", "a_out=11.093\nP(>0)_out=20.000\nLq_out=0.568\n", "", 0},
    {"LinesForMeanWait", {"erlangc-lines-wq", "a=10", "h=180", "Wq=10"}, "", "n_out=14\nWq_out=7.836\nP(>0)_out=17.413\nLq_out=0.435\n", "", 0},
    {"LinesForQueueLength", {"erlangc-lines-lq", "a=10", "Lq=0.5"}, "", "n_out=14\nP(>0)_out=17.413\nLq_out=0.435\n", "", 0},
    {"LinesForWaitExceed", {"LinesForWaitExceedCommand", "TrafficInput=10", "HoldingTimeInput=180", "WaitLimitInput=20", "WaitExceedInput=10"}, "",
     "LinesOutput=15\nWaitExceedOutput=5.855\nMeanWaitOutput=3.674\nWaitProbabilityOutput=10.204\nQueueLengthOutput=0.204\n", "", 0},
    // Options anywhere after the command; an empty field stays empty.
    {"OptionsInAnyOrder", {"erlangb", "--quiet", "n=0", "--jobs", "2", "a=5"}, "", "B=100.000\n", "", 0},
    // Refusals: the message, the caption and the field at fault, in the style written.
    {"RefusedOverflow", {"erlangb", "a=2e18", "n=1"}, "", "", "message=" + TrafficOverflow + "\ncaption=" + BlockingError + "\nfault=a\n", 1},
    {"RefusedNotANumber", {"erlangb-lines", "TrafficInput=0e400", "TargetBlockingInput=1"}, "", "",
     "message=" + TrafficOverflow + "\ncaption=回線数計算エラー\nfault=TrafficInput\n", 1},
    {"RefusedRange", {"trafficcommand", "n=10", "Bt=123.456"}, "", "",
     "message=目標呼損率範囲(0.01%～99.99%)外 > 123.45\ncaption=目標呼損率エラー\nfault=Bt\n", 1},
    {"RefusedTrafficNotBelowLines", {"erlangc", "a=10", "n=10"}, "", "", "message=呼量が回線数以上\ncaption=待ち確率計算エラー\nfault=n\n", 1},
    {"RefusedCp932", {"erlangb", "a=2e18", "--encoding", "cp932"}, "", "",
     "message=" + Cp932TrafficOverflow + "\ncaption=" + Cp932BlockingError + "\nfault=a\n", 1},
    // Usage errors.
    {"UnknownCommand", {"nosuch", "a=1"}, "", "", "kestrova-calc: unknown command 'nosuch' (see --help)\n" + Usage, 2},
    {"UnknownName", {"erlangb", "x=1"}, "", "", "kestrova-calc: 'x' names no field of BlockingCommand (see --help)\n" + Usage, 2},
    {"NameOfAnotherPage", {"erlangb", "r=1"}, "", "", "kestrova-calc: 'r' names no field of BlockingCommand (see --help)\n" + Usage, 2},
    {"BadJobs", {"erlangb", "a=1", "--jobs", "0"}, "", "", "kestrova-calc: --jobs needs a whole number from 1 to 1024, got '0'\n" + Usage, 2},
    {"JobsAtTheLimit", {"erlangb", "a=10", "n=15", "--jobs=1024"}, "", "B=3.650\n", "", 0},
    {"JobsAboveTheLimit", {"erlangb", "a=10", "n=15", "--jobs", "1025"}, "", "",
     "kestrova-calc: --jobs needs a whole number from 1 to 1024, got '1025'\n" + Usage, 2},
    {"NoNameBeforeTheEquals", {"erlangb", "a=10", "=5"}, "", "", "kestrova-calc: expected NAME=TEXT or an option, got '=5'\n" + Usage, 2},
    {"CsvWithTable", {"table", "erlangb", "a=1..3", "n=1,2", "--csv", "in.csv"}, "", "", "kestrova-calc: --csv is no option of tables\n" + Usage, 2},
    // The mode words stand before the command, help before table.
    {"HelpAfterTableIsACommand", {"table", "help", "a=1", "n=1"}, "", "", "kestrova-calc: unknown command 'help' (see --help)\n" + Usage, 2},
    {"TableAfterTheCommand", {"erlangb", "table", "a=1"}, "", "", "kestrova-calc: expected NAME=TEXT or an option, got 'table'\n" + Usage, 2},
    // Usage errors in the encoding asked for; a character without a
    // Shift-JIS form becomes '?'.
    {"UsageErrorInCp932", {"erlangb", "呼=1", "--encoding", "cp932"}, "", "",
     "kestrova-calc: '\x8c\xc4' names no field of BlockingCommand (see --help)\n" + Usage, 2},
    {"UsageErrorBeyondShiftJis", {"erlangb", "\xf0\x9f\x98\x80呼=1", "--encoding", "cp932"}, "", "",
     "kestrova-calc: '?\x8c\xc4' names no field of BlockingCommand (see --help)\n" + Usage, 2},
    {"NotAnAssignment", {"erlangb", "10"}, "", "", "kestrova-calc: expected NAME=TEXT or an option, got '10'\n" + Usage, 2},
    {"NoCommand", {}, "", "", "kestrova-calc: no command given\n" + Usage, 2},

    // CSV: a byte-order mark, quotes, CRLF, a line break inside quotes, a
    // refused row, an input column of a written field replaced in place.
    {"Csv", {"erlangb", "--csv"},
     "\xef\xbb\xbf" "a,n,Bt,message\r\n10,15,1,\"old, stale\"\r\n\"2e18\",1,,\r\n\"1\r\n0\",10,1,x\r\n",
     "a,n,Bt,message,B,caption,fault\r\n"
     "10,15,1,,3.650,,\r\n"
     "2e18,1,," + TrafficOverflow + ",," + BlockingError + ",a\r\n"
     "\"1\r\n0\",10,1,,0.0,,\r\n", "", 1},
    {"CsvWrittenInputReplaced", {"TrafficCommand", "--csv", "-"},
     "TrafficInput,LinesInput,TargetBlockingInput\n9,10,1\n9,10,0\n",
     "TrafficInput,LinesInput,TargetBlockingInput,BlockingOutput,message,caption,fault\r\n"
     "4.461,10,1,1.000,,,\r\n"
     ",10,0,,目標呼損率範囲(0.01%～99.99%)外 > 0,目標呼損率エラー,TargetBlockingInput\r\n",
     "kestrova-calc: overwritten with the results, naming a field that TrafficCommand writes: 'TrafficInput' (column 1)\n", 1},
    {"CsvCp932", {"erlangb", "--encoding", "cp932", "--csv"},
     "a,n,\x83\x81\x83\x82\n2e18,1,x\n",  // the third column's name is not a field
     "a,n,\x83\x81\x83\x82,B,message,caption,fault\r\n2e18,1,x,," + Cp932TrafficOverflow + "," + Cp932BlockingError + ",a\r\n",
     "kestrova-calc: carried through unchanged, naming no field of BlockingCommand: '\x83\x81\x83\x82' (column 3)\n", 1},
    {"CsvCp932Refusal", {"erlangb", "--encoding", "cp932", "--csv"}, "a,n\n2e18,1\n",
     "a,n,B,message,caption,fault\r\n2e18,1,," + Cp932TrafficOverflow + "," + Cp932BlockingError + ",a\r\n", "", 1},
    // Malformed files: every row before the fault is written.
    {"CsvUnclosedQuote", {"erlangb", "--csv"}, "TrafficInput,LinesInput\n10,15\n5,\"7\n",
     "TrafficInput,LinesInput,BlockingOutput,message,caption,fault\r\n10,15,3.650,,,\r\n",
     "kestrova-calc: stdin:3:2: quote opened on line 3 is not closed\n", 2},
    {"CsvMoreFields", {"erlangb", "--csv"}, "a,n\n1,2,3\n", "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:3: 3 fields, the header has 2\n", 2},
    {"CsvNul", {"erlangb", "--csv"}, std::string("a,n\n1,\0\n", 8), "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:2: NUL byte\n", 2},
    {"CsvInvalidUtf8", {"erlangb", "--csv"}, "a,n\n1,\xff\n", "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:2: the text is not valid UTF-8 (byte 1 of the field); if the file is Shift-JIS, give --encoding cp932\n", 2},
    // A lead byte with nothing after it is not Shift-JIS either: no hint.
    {"CsvNeitherUtf8NorShiftJis", {"erlangb", "--csv"}, "a,n\n1,\x81\n", "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:2: the text is not valid UTF-8 (byte 1 of the field)\n", 2},
    // 呼量,回線数 in Shift-JIS, read as UTF-8: not two carried columns.
    {"CsvShiftJisHeader", {"erlangb", "--csv"}, "\x8c\xc4\x97\xca,\x89\xf1\x90\xfc\x90\x94\n10,12\n", "",
     "kestrova-calc: stdin:1:1: the text is not valid UTF-8 (byte 1 of the name); if the file is Shift-JIS, give --encoding cp932\n", 2},
    // A character without a Shift-JIS form names a column carried through.
    {"CsvHeaderBeyondShiftJis", {"erlangb", "--csv", "--quiet"}, "a,n,\xf0\x9f\x98\x80\n10,12,x\n",
     "a,n,\xf0\x9f\x98\x80,B,message,caption,fault\r\n10,12,x,11.974,,,\r\n", "", 0},
    {"CsvUnreadable", {"erlangb", "--csv", "missing.csv"}, "", "", "kestrova-calc: cannot read missing.csv: No such file or directory\n", 2},
    {"CsvEmpty", {"erlangb", "--csv"}, "", "", "kestrova-calc: stdin: no header line\n", 2},
    // A header that names no field the command reads, or leaves one out:
    // nothing is computed from empty fields, and the message says why.
    {"CsvHeaderLooksLikeData", {"erlangb", "--csv", "--quiet"}, "10,15\n20,30\n", "",
     "kestrova-calc: stdin:1: the header names none of the fields BlockingCommand reads (a, n); the first line looks like data: is the header line missing?\n", 2},
    {"CsvHeaderTabSeparated", {"erlangb", "--csv"}, "a\tn\n10\t15\n", "",
     "kestrova-calc: stdin:1: the header names none of the fields BlockingCommand reads (a, n); the file looks tab-separated: use --separator tab\n", 2},
    {"CsvHeaderSemicolons", {"erlangb", "--csv"}, "a;n\n10;15\n", "",
     "kestrova-calc: stdin:1: the header names none of the fields BlockingCommand reads (a, n); the file looks semicolon-separated: use --separator semicolon\n", 2},
    {"CsvHeaderOtherNames", {"erlangb", "--csv"}, "traffic,lines\n10,15\n", "",
     "kestrova-calc: stdin:1: the header names none of the fields BlockingCommand reads (a, n)\n", 2},
    {"CsvFieldMissing", {"erlangb", "--csv"}, "a,lines\n10,15\n", "",
     "kestrova-calc: stdin:1: no column names n, which BlockingCommand reads: add the column, or give NAME=TEXT for every row; the columns that name no field: 'lines' (column 2)\n", 2},
    {"CsvNeitherOfTwo", {"erlanga", "--csv"}, "aht,patience\n180,300\n", "",
     "kestrova-calc: stdin:1: no column names calls or a, agents, which ErlangACommand reads: add the column, or give NAME=TEXT for every row\n", 2},
    // Interval and threshold have defaults; the handling time comes from the command line.
    {"CsvDefaultsAndCommandLine", {"erlanga", "--csv", "aht=180"}, "a,patience,agents\n10,300,14\n",
     "a,patience,agents,wait_prob,abandon_prob,asa,mean_wait,queue,sl,sl_answered,sl_wait,sl_virtual,sl_short_excluded,occupancy,message,caption,fault\r\n"
     "10,300,14,14.526011429636117,1.398374412240893,3.878480044521025,4.1951232367226785,0.23306240204014883,91.6792091863547,92.979409456852,92.39560272747454,91.87136237975984,92.34073222785784,70.42973256268509,,,\r\n", "", 0},
    {"CsvFieldOnTheCommandLine", {"erlangb", "--csv", "n=15"}, "a\n10\n2e18\n",
     "a,B,message,caption,fault\r\n10,3.650,,,\r\n2e18,," + TrafficOverflow + "," + BlockingError + ",a\r\n", "", 1},
    {"CsvFieldInFileAndOnCommandLine", {"erlangb", "--csv", "LinesInput=5"}, "a,n\n10,15\n", "",
     "kestrova-calc: the field LinesInput is given twice ('n', column 2 of stdin, and 'LinesInput' on the command line)\n" + Usage, 2},
    {"CsvBlankRowsCarried", {"erlangb", "--csv"}, "a,n\n10,15\n,\n \t, \n5,10\n",
     "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n,,,,,\r\n \t, ,,,,\r\n5,10,1.838,,,\r\n", "", 0},
    {"CsvHeaderTrimmed", {"erlangb", "--csv"}, " a ,\tn\n10,15\n", " a ,\tn,B,message,caption,fault\r\n10,15,3.650,,,\r\n", "", 0},
    // Separators: the option, Excel's first line, UTF-16 with its mark.
    {"CsvTabs", {"erlangb", "--csv", "--separator", "tab"}, "a\tn\n\"1,0\"\t15\n",
     "a\tn\tB\tmessage\tcaption\tfault\r\n1,0\t15\t0.0\t\t\t\r\n", "", 0},
    {"CsvSeparatorLine", {"erlangb", "--csv"}, "sep=;\r\na;n\r\n10;15\r\n",
     "sep=;\r\na;n;B;message;caption;fault\r\n10;15;3.650;;;\r\n", "", 0},
    {"CsvSeparatorLineComma", {"erlangb", "--csv"}, "\xef\xbb\xbfsep=,\na,n\n10,15\n",
     "sep=,\r\na,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n", "", 0},
    {"CsvSeparatorLineUnknown", {"erlangb", "--csv"}, "sep=|\na|n\n", "",
     "kestrova-calc: stdin:1: 'sep=|' names no separator kestrova-calc reads (comma, semicolon or tab)\n", 2},
    {"CsvHeaderStartingLikeASeparatorLine", {"erlangb", "--csv", "--quiet"}, "sep=x,a,n\n1,10,15\n",
     "sep=x,a,n,B,message,caption,fault\r\n1,10,15,3.650,,,\r\n", "", 0},
    {"UnknownSeparator", {"erlangb", "--csv", "--separator", "pipe"}, "", "",
     "kestrova-calc: --separator needs comma, semicolon or tab, got 'pipe'\n" + Usage, 2},
    {"CsvUtf16LittleEndian", {"erlangb", "--csv"}, "\xff\xfe" + Utf16Le("a\tn\r\n10\t15\r\n"),
     "a\tn\tB\tmessage\tcaption\tfault\r\n10\t15\t3.650\t\t\t\r\n", "", 0},
    // 呼量 and 回線数, big-endian, and written in Shift-JIS.
    {"CsvUtf16BigEndian", {"erlangb", "--csv", "--encoding", "cp932"},
     std::string("\xfe\xff\x54\x7c\x91\xcf\x00\x09\x56\xde\x7d\xda\x65\x70\x00\x0a\x00\x31\x00\x30\x00\x09\x00\x31\x00\x35\x00\x0a", 28),
     "\x8c\xc4\x97\xca\t\x89\xf1\x90\xfc\x90\x94\t\x8c\xc4\x91\xb9\x97\xa6\tmessage\tcaption\tfault\r\n10\t15\t3.650\t\t\t\r\n", "", 0},
    {"CsvUtf16Commas", {"erlangb", "--csv"}, "\xff\xfe" + Utf16Le("a,n\r\n"), "",
     "kestrova-calc: stdin:1: the header names none of the fields BlockingCommand reads (a, n); the file looks comma-separated: use --separator comma\n", 2},
    {"CsvUtf16LoneSurrogate", {"erlangb", "--csv"}, "\xff\xfe" + Utf16Le("a\tn\r\n10\t15\r\n") + std::string("\x00\xdc", 2) + Utf16Le("\r\n"),
     "a\tn\tB\tmessage\tcaption\tfault\r\n10\t15\t3.650\t\t\t\r\n",
     "kestrova-calc: cannot read stdin: the text is not valid UTF-16 (a lone surrogate at byte 27)\n", 2},
    {"CsvWritesUtf16", {"erlangb", "--csv", "--encoding", "utf-16"}, "a,n\n10,15\n",
     "\xff\xfe" + Utf16Le("a\tn\tB\tmessage\tcaption\tfault\r\n10\t15\t3.650\t\t\t\r\n"), "", 0},
    {"WritesUtf16", {"erlangb", "a=10", "n=15", "--encoding", "UTF16"}, "", "\xff\xfe" + Utf16Le("B=3.650\n"), "", 0},
    // Surprises told once, on stderr.
    {"CsvPercentTargetBelowOne", {"erlanga-agents", "--csv", "aht=180", "patience=60"}, "a,sl_target\n10,0.8\n10,0.5\n",
     "a,sl_target,agents,scheduled,wait_prob,abandon_prob,asa,mean_wait,queue,sl,sl_answered,sl_wait,sl_virtual,sl_short_excluded,occupancy,message,caption,fault\r\n"
     "10,0.8,1,1,99.40373613813935,90.05962638618608,81.56790348496199,54.035775831711646,3.0019875462062022,1.478773785436569,14.876440694156075,29.534822236507736,1.657922377370171,2.0554525482671884,99.40373613813934,,,\r\n"
     "10,0.5,1,1,99.40373613813935,90.05962638618608,81.56790348496199,54.035775831711646,3.0019875462062022,1.478773785436569,14.876440694156075,29.534822236507736,1.657922377370171,2.0554525482671884,99.40373613813934,,,\r\n",
     "kestrova-calc: stdin:2:2: sl_target=0.8 is 0.8 %: did you mean 80?\n"
     "kestrova-calc: stdin:2: agents=1 meets the targets, but 90.05962638618608 % of the calls abandon (more than half; abandon_max limits it)\n", 0},
    {"PercentTargetBelowOne", {"erlanga-agents", "a=10", "aht=180", "patience=300", "occupancy_max=.07"}, "",
     "agents=14286\nscheduled=14286\nwait_prob=0\nabandon_prob=0\nasa=0\nmean_wait=0\nqueue=0\nsl=100\nsl_answered=100\nsl_wait=100\nsl_virtual=100\nsl_short_excluded=100\noccupancy=0.06999860002799944\n",
     "kestrova-calc: occupancy_max=.07 is .07 %: did you mean 7?\n", 0},
    {"TablePercentTargetBelowOne", {"table", "erlanga-agents", "a=10", "sl_target=0.8,80", "aht=180", "patience=60", "--show", "agents"}, "",
     "a,0.8,80\r\n10,1,12\r\n", "kestrova-calc: sl_target=0.8 is 0.8 %: did you mean 80?\n", 0},
    {"TablePercentTargetHeldFixed", {"table", "erlanga-agents", "a=10,20", "patience=60,120", "aht=180", "sl_target=0.8", "--show", "agents"}, "",
     "a,60,120\r\n10,1,3\r\n20,4,7\r\n", "kestrova-calc: sl_target=0.8 is 0.8 %: did you mean 80?\n", 0},
    {"CsvPercentTargetQuiet", {"erlanga-agents", "--csv", "--quiet", "a=10", "aht=180", "patience=300"}, "sl_target\n0.8\n",
     "sl_target,agents,scheduled,wait_prob,abandon_prob,asa,mean_wait,queue,sl,sl_answered,sl_wait,sl_virtual,sl_short_excluded,occupancy,message,caption,fault\r\n"
     "0.8,5,5,99.17923826605659,50.12037555694412,191.4540846279284,150.36112667083236,8.353395926157354,1.5710585635133476,3.149700065017363,7.944778341136178,1.5985736806095674,1.6780102336457627,99.75924888611176,,,\r\n", "", 0},
    {"MostCallsAbandon", {"erlanga-agents", "a=10", "aht=180", "patience=5", "asa_max=20"}, "",
     "agents=1\nscheduled=1\nwait_prob=92.91251657447525\nabandon_prob=90.70874834255247\nasa=1.2352134270384632\nmean_wait=4.535437417127623\n"
     "queue=0.2519687453959791\nsl=9.249911190929552\nsl_answered=99.5550603078882\nsl_wait=98.46666553476341\nsl_virtual=16.28277481602213\nsl_short_excluded=85.78039938875193\noccupancy=92.91251657447532\n",
     "kestrova-calc: agents=1 meets the targets, but 90.70874834255247 % of the calls abandon (more than half; abandon_max limits it)\n", 0},
    // Invisible characters escaped and named.
    {"CsvSecondByteOrderMark", {"erlangb", "--csv"}, "\xef\xbb\xbf\xef\xbb\xbf" "a,n\n10,15\n", "",
     "kestrova-calc: stdin:1: no column names a, which BlockingCommand reads: add the column, or give NAME=TEXT for every row; '\\uFEFFa' (column 1, after a second byte-order mark) names it but for an invisible character\n", 2},
    {"CsvZeroWidthSpace", {"erlangb", "--csv"}, "a\xe2\x80\x8b,n\n10,15\n", "",
     "kestrova-calc: stdin:1: no column names a, which BlockingCommand reads: add the column, or give NAME=TEXT for every row; 'a\\u200B' (column 1) names it but for an invisible character\n", 2},
    {"NoBreakSpaceEscaped", {"erlangb", "a\xc2\xa0=1"}, "", "",
     "kestrova-calc: 'a\\u00A0' names no field of BlockingCommand (see --help)\n" + Usage, 2},
    {"CsvLongNoteCut", {"erlangb", "--csv"}, "x1,x2,x3,x4,x5,x6,x7,x8,x9,x10,a,n\n,,,,,,,,,,10,15\n",
     "x1,x2,x3,x4,x5,x6,x7,x8,x9,x10,a,n,B,message,caption,fault\r\n,,,,,,,,,,10,15,3.650,,,\r\n",
     "kestrova-calc: carried through unchanged, naming no field of BlockingCommand: 'x1' (column 1), 'x2' (column 2), 'x3' (column 3), "
     "'x4' (column 4), 'x5' (column 5), 'x6' (column 6), 'x7' (column 7), 'x8' (column 8) and 2 more\n", 0},

    // Tables: the row name and the column values as typed; a refused cell
    // stays empty and is listed.
    {"Table", {"table", "erlangb-traffic", "n=1..3", "Bt=1,0.005,50"}, "",
     "n,1,0.005,50\r\n1,0.010,,1.000\r\n2,0.153,,2.732\r\n3,0.455,,4.591\r\n",
     "n=1, Bt=0.005: 目標呼損率範囲(0.01%～99.99%)外 > 0.005 (目標呼損率エラー, fault Bt)\n"
     "n=2, Bt=0.005: 目標呼損率範囲(0.01%～99.99%)外 > 0.005 (目標呼損率エラー, fault Bt)\n"
     "n=3, Bt=0.005: 目標呼損率範囲(0.01%～99.99%)外 > 0.005 (目標呼損率エラー, fault Bt)\n", 1},
    {"TableShowAndFixed", {"table", "ExtendedLinesCommand", "TrafficInput=5..10/2.5", "RecallRateInput=0,100", "TargetBlockingInput=1", "--show", "BlockingOutput"}, "",
     "TrafficInput,0,100\r\n5,0.829,0.874\r\n7.5,0.568,0.594\r\n10,0.714,0.759\r\n", "", 0},
    {"TableBadList", {"table", "traffic", "n=1..3/0", "Bt=1"}, "", "", "kestrova-calc: 'n=1..3/0': STEP '0' is not greater than 0\n" + Usage, 2},
    {"TableShowNotWritten", {"table", "traffic", "n=1..3", "Bt=1", "--show", "n"}, "", "",
     "kestrova-calc: --show 'n': TrafficCommand does not write that field\n" + Usage, 2},
    // Names in any case: fields, the refusal columns, encodings.
    {"CsvNamesInAnyCase", {"erlangb", "--encoding", "UTF-8", "--csv"}, "TRAFFICinput,LINESINPUT,Message,CAPTION,Fault\n10,15,x,y,z\n",
     "TRAFFICinput,LINESINPUT,Message,CAPTION,Fault,BlockingOutput\r\n10,15,,,,3.650\r\n", "", 0},
    {"EncodingNamesInAnyCase", {"erlangb", "a=2e18", "--encoding", "Shift_JIS"}, "", "",
     "message=" + Cp932TrafficOverflow + "\ncaption=" + Cp932BlockingError + "\nfault=a\n", 1},
    {"EncodingSjis", {"erlangb", "a=2e18", "--encoding", "SJIS"}, "", "",
     "message=" + Cp932TrafficOverflow + "\ncaption=" + Cp932BlockingError + "\nfault=a\n", 1},
    {"EncodingUtf8Plain", {"erlangb", "a=2e18", "--encoding", "utf8"}, "", "",
     "message=" + TrafficOverflow + "\ncaption=" + BlockingError + "\nfault=a\n", 1},
    // The short names not used above, and the plain spellings of P(>0) and P(>T).
    {"ShortErlangBLines", {"erlangb-lines", "a=100", "Bt=1"}, "", "n=117\nB=0.979\n", "", 0},
    {"ShortExtendedLines", {"exterlangb-lines", "a=10", "Bt=1", "r=0"}, "", "n=18\nB=0.714\n", "", 0},
    {"ShortLinesForWaitExceed", {"erlangc-lines-pt", "a=10", "h=180", "T=20", "PT=10"}, "",
     "n_out=15\nP(>T)_out=5.855\nWq_out=3.674\nP(>0)_out=10.204\nLq_out=0.204\n", "", 0},
    {"CsvPlainOutputNames", {"erlangc-lines-pt", "--csv"}, "a,h,T,PT,PT_out,P0_out\n10,180,20,10,x,y\n",
     "a,h,T,PT,PT_out,P0_out,n_out,Wq_out,Lq_out,message,caption,fault\r\n10,180,20,10,5.855,10.204,15,3.674,0.204,,,\r\n",
     "kestrova-calc: overwritten with the results, naming a field that LinesForWaitExceedCommand writes: 'PT_out' (column 5), 'P0_out' (column 6)\n", 0},
    // Output names in the style of the first field named.
    {"MixedStylesControlFirst", {"erlangb", "TrafficInput=10", "n=15"}, "", "BlockingOutput=3.650\n", "", 0},
    {"MixedStylesShortFirst", {"erlangb", "a=10", "LinesInput=15"}, "", "B=3.650\n", "", 0},
    {"CsvMixedStyles", {"erlangb-lines", "--csv"}, "Bt,TrafficInput\n1,100\n",
     "Bt,TrafficInput,n,B,message,caption,fault\r\n1,100,117,0.979,,,\r\n", "", 0},
    {"TableMixedStyles", {"table", "erlangb-traffic", "LinesInput=1..2", "Bt=1", "--show", "B"}, "",
     "LinesInput,1\r\n1,1.000\r\n2,1.000\r\n", "", 0},
    // Reading: a quoted last field with no line end; good rows before a
    // conversion fault in row 3 are written.
    {"CsvQuotedLastFieldNoLineEnd", {"erlangb", "--csv"}, "a,n\n10,\"15\"", "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n", "", 0},
    {"CsvInvalidUtf8InRow3", {"erlangb", "--csv"}, "a,n\n10,15\n10,10\n1,\xc3\n",
     "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n10,10,21.458,,,\r\n",
     "kestrova-calc: stdin:4:2: the text is not valid UTF-8 (byte 1 of the field); if the file is Shift-JIS, give --encoding cp932\n", 2},

    // The users' own files: columns that name no field are carried through,
    // Excel's empty last header cell too, with a note unless --quiet.
    {"CsvCarriedThrough", {"erlangb", "--csv"}, "ID,a,n,\nX1,10,15,\n\"Y,2\",2e18,1,\"note\"\n",
     "ID,a,n,,B,message,caption,fault\r\nX1,10,15,,3.650,,,\r\n\"Y,2\",2e18,1,note,," + TrafficOverflow + "," + BlockingError + ",a\r\n",
     "kestrova-calc: carried through unchanged, naming no field of BlockingCommand: 'ID' (column 1), '' (column 4)\n", 1},
    {"CsvCarriedThroughQuiet", {"erlangb", "--csv", "--quiet"}, "ID,a,n\nX1,10,15\n",
     "ID,a,n,B,message,caption,fault\r\nX1,10,15,3.650,,,\r\n", "", 0},
    {"CsvSameFieldTwice", {"erlangb", "--csv"}, "a,TrafficInput\n1,2\n", "",
     "kestrova-calc: stdin:1:2: the column 'TrafficInput' stands for the same as column 1\n", 2},
    // Japanese field names, and outputs named in the same style.
    {"CsvJapaneseNames", {"erlangb", "--csv"}, "呼量,回線数\n10,15\n",
     "呼量,回線数,呼損率,message,caption,fault\r\n10,15,3.650,,,\r\n", "", 0},
    {"CsvJapaneseErlangC", {"erlangc-pt", "--csv"}, "呼量,回線数,平均保留時間,待ち時間\n10,15,180,20\n",
     "呼量,回線数,平均保留時間,待ち時間,T秒以上待つ確率_out,平均待ち時間_out,待ち確率_out,平均待ち行列数_out,message,caption,fault\r\n"
     "10,15,180,20,5.855,3.674,10.204,0.204,,,\r\n", "", 0},
    {"JapaneseNames", {"exterlangb-lines", "呼量=10", "目標呼損率=1", "再呼率=0"}, "", "回線数=18\n呼損率=0.714\n", "", 0},
    {"JapaneseFault", {"erlangc-lines", "呼量=10", "待ち確率=0"}, "", "",
     "message=待ち確率範囲(0.01%～99.99%)エラー > 0\ncaption=回線数計算エラー\nfault=待ち確率\n", 1},
    // A byte-order mark for Excel, read as before.
    {"CsvUtf8WithMark", {"erlangb", "--csv", "--encoding", "utf-8-bom"}, "\xef\xbb\xbf" "a,n\n10,15\n",
     "\xef\xbb\xbf" "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n", "", 0},
    {"TableUtf8WithMark", {"table", "erlangb", "a=10", "n=15", "--encoding", "UTF8-BOM"}, "",
     "\xef\xbb\xbf" "a,15\r\n10,3.650\r\n", "", 0},
    {"OneCalculationWithoutMark", {"erlangb", "a=10", "n=15", "--encoding", "utf-8-bom"}, "", "B=3.650\n", "", 0},
    // Messages that help.
    {"CsvOneField", {"erlangb", "--csv"}, "a,n\n1\n", "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:2: 1 field, the header has 2\n", 2},
    {"CsvNoShiftJisForm", {"erlangb", "--csv"}, "a,n\n1,〜\n", "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:2: the character U+301C '〜' has no Shift-JIS form (byte 1 of the field)\n", 2},
    {"CsvNotShiftJis", {"erlangb", "--csv", "--encoding", "cp932"}, "a,n\n1,\x81\n", "a,n,B,message,caption,fault\r\n",
     "kestrova-calc: stdin:2:2: the text is not valid Shift-JIS (byte 1 of the field)\n", 2},
    {"ControlCharactersEscaped", {"erlangb", "x\x1b[31m\t=1"}, "", "",
     "kestrova-calc: 'x\\x1B[31m\\t' names no field of BlockingCommand (see --help)\n" + Usage, 2},
    {"LongListShortened", {"table", "erlangb", "a=1.." + std::string(200, '9'), "n=1"}, "", "",
     "kestrova-calc: 'a=1.." + std::string(55, '9') + "…' (205 characters): TO '" + std::string(60, '9') + "…' (200 characters) has too many digits for an exact range\n" + Usage, 2},
    // The command line as people type it.
    {"OptionsBeforeTheCommand", {"--jobs", "2", "--quiet", "erlangb", "a=10", "n=15"}, "", "B=3.650\n", "", 0},
    {"Version", {"--version"}, "", "kestrova-calc 2.3 (2.3.0.0)\n", "", 0},
    {"OptionTwice", {"erlangb", "--jobs", "2", "a=1", "--jobs=3"}, "", "", "kestrova-calc: option --jobs given twice\n" + Usage, 2},
    {"ShortAndLongOptionTwice", {"erlangb", "-o", "x", "a=1", "--output=y"}, "", "", "kestrova-calc: option --output given twice\n" + Usage, 2},
    {"FlagWithValue", {"erlangb", "a=1", "--quiet=yes"}, "", "", "kestrova-calc: option --quiet takes no value\n" + Usage, 2},
    {"FieldTwice", {"erlangb", "a=1", "TrafficInput=2"}, "", "",
     "kestrova-calc: the field TrafficInput is given twice ('a' and 'TrafficInput')\n" + Usage, 2},
    {"TableFieldTwice", {"table", "erlangb", "a=1..3", "n=1,2", "呼量=5"}, "", "",
     "kestrova-calc: the field TrafficInput is given twice ('a' and '呼量')\n" + Usage, 2},
    {"EmptySvg", {"table", "erlangb", "a=1..3", "n=1,2", "--svg", ""}, "", "", "kestrova-calc: option --svg needs a file name\n" + Usage, 2},
    {"EmptyCsv", {"erlangb", "--csv="}, "", "", "kestrova-calc: option --csv needs a file name (or - for standard input)\n" + Usage, 2},
    {"EmptyOutput", {"erlangb", "a=1", "-o", ""}, "", "", "kestrova-calc: option --output needs a file name\n" + Usage, 2},
    // Two names of one file: the one output would destroy the other, or the input.
    {"OutputIsTheChart", {"table", "erlangb", "a=1..3", "n=1,2", "-o", "t.csv", "--svg", "t.csv"}, "", "",
     "kestrova-calc: the --output file 't.csv' and the --svg file 't.csv' are the same file\n" + Usage, 2},
    {"OutputIsTheInput", {"erlangb", "--csv", "a.csv", "--output=a.csv"}, "", "",
     "kestrova-calc: the --csv file 'a.csv' and the --output file 'a.csv' are the same file\n" + Usage, 2},
    {"SvgWithoutTable", {"erlangb", "a=1", "--svg", "x.svg"}, "", "", "kestrova-calc: --svg is an option of tables\n" + Usage, 2},
    {"TableAxisNotRead", {"table", "erlangb", "B=1..3", "n=1"}, "", "",
     "kestrova-calc: the table's rows: 'B' is not a field that BlockingCommand reads\n" + Usage, 2},
    {"TableRangeAsThePageReads", {"table", "erlangb", "a=.5..1.5", "n=1e1..9"}, "",
     "a,10,9\r\n0.5,0.0,0.0\r\n1.5,0.0,0.002\r\n", "", 0},
    // Trailing zeros neither shown nor counted against the digits of an exact range.
    {"TableStepWithTrailingZeros", {"table", "erlangb", "a=100..101/0.500000000000000000", "n=1.0..3.00/1.0"}, "",
     "a,1,2,3\r\n100,99.010,98.020,97.030\r\n100.5,99.015,98.030,97.045\r\n101,99.020,98.039,97.059\r\n", "", 0},
    // The field at fault in the style of the row field's name, not the column's.
    {"TableFaultInTheRowsStyle", {"table", "erlanga", "呼量=5", "AgentsInput=10,1e9", "aht=180", "patience=60", "--show", "sl"}, "",
     "呼量,10,1e9\r\n5,98.49754143790163,\r\n",
     "呼量=5, AgentsInput=1e9: オペレーター数範囲(1～1000000)外 > 1e+09 (アーランA計算エラー, fault オペレーター数)\n", 1},

    // Call centres (Erlang A) and Engset: the published points, the texts
    // that read back as the same doubles, every refusal.
    {"ErlangA", {"erlanga", "calls=100", "interval=1800", "aht=180", "patience=300", "agents=14", "T=20"}, "", PublishedErlangA, "", 0},
    // Calls in an hour unless told, as calls × aht / interval (126 × 13 /
    // 1800 is 0.91, but 126 / 1800 × 13 and 126 × (13 / 1800) are not); calls
    // up to exactly the largest load.
    {"ErlangADefaultInterval", {"erlanga", "calls=200", "aht=180", "patience=300", "agents=14"}, "", PublishedErlangA, "", 0},
    {"ErlangACallsToTraffic", {"erlanga", "calls=126", "interval=1800", "aht=13", "patience=30", "agents=1"}, "",
     "wait_prob=65.89412028122803\nabandon_prob=27.588878811837343\nasa=7.03931594238425\nmean_wait=8.276663643551203\n"
     "queue=0.5793664550485842\nsl=63.71508895973202\nsl_answered=87.99075047348913\nsl_wait=86.43177890354032\n"
     "sl_virtual=73.57271389386929\nsl_short_excluded=82.44353006283713\noccupancy=65.89412028122801\n", "", 0},
    {"ErlangACallsAtTheLargestLoad", {"erlanga", "calls=2000000", "aht=180", "patience=inf", "agents=1"}, "",
     "wait_prob=100\nabandon_prob=0\nasa=inf\nmean_wait=inf\nqueue=inf\nsl=0\nsl_answered=0\nsl_wait=0\nsl_virtual=0\nsl_short_excluded=0\noccupancy=100\n", "", 0},
    {"ErlangAIntervalZero", {"erlanga", "calls=10", "interval=0", "aht=180", "patience=300", "agents=14"}, "", "",
     "message=集計時間範囲(0超～1000000000)外 > 0\ncaption=アーランA計算エラー\nfault=interval\n", 1},
    // A field the command reads is checked where another makes it unused.
    {"ErlangAIntervalWithTraffic", {"erlanga", "a=10", "interval=abc", "aht=180", "patience=300", "agents=14"}, "", "",
     "message=集計時間が数値でない\ncaption=アーランA計算エラー\nfault=interval\n", 1},
    // A load whose every power underflows: the limits, never a NaN.
    {"ErlangATinyTraffic", {"erlanga", "a=1e-300", "aht=1", "patience=1", "agents=2"}, "",
     "wait_prob=0\nabandon_prob=0\nasa=0\nmean_wait=0\nqueue=0\nsl=100\nsl_answered=100\nsl_wait=100\nsl_virtual=100\nsl_short_excluded=100\noccupancy=5.000000000000001e-299\n", "", 0},
    {"ErlangAJapaneseNames", {"erlanga", "呼数=100", "集計時間=1800", "平均処理時間=180", "平均待ち許容時間=300", "オペレーター数=14", "基準時間=20"}, "",
     "待ち確率=14.526011429636117\n放棄率=1.398374412240893\n平均応答時間=3.878480044521025\n平均待ち時間=4.1951232367226785\n"
     "平均待ち呼数=0.23306240204014883\nサービスレベル=91.6792091863547\n応答呼サービスレベル=92.979409456852\n"
     "待ち終了サービスレベル=92.39560272747454\n仮想待ちサービスレベル=91.87136237975984\n短時間放棄除外サービスレベル=92.34073222785784\n稼働率=70.42973256268509\n", "", 0},
    {"ErlangATableOfThresholds", {"table", "erlanga", "T=0,20,60", "agents=12..14", "a=10", "aht=180", "patience=300", "--show", "sl"}, "",
     "T,12,13,14\r\n0,66.81979644562001,77.42029159526248,85.47398857036387\r\n"
     "20,77.22793077156135,85.81777000307628,91.6792091863547\r\n60,89.26005506238596,94.15060869713058,96.97961435555898\r\n", "", 0},
    {"ErlangANoAbandonment", {"erlanga", "a=10", "aht=180", "patience=inf", "agents=14", "--show", "x"}, "", "",
     "kestrova-calc: --show is an option of tables\n" + Usage, 2},
    {"ErlangAAgents", {"erlanga-agents", "a=100", "aht=180", "patience=300", "sl_target=80", "abandon_max=5", "shrinkage=20"}, "",
     "agents=102\nscheduled=128\nwait_prob=48.5470576799533\nabandon_prob=2.616614711564284\nasa=7.703564358805379\n"
     "mean_wait=7.849844134692852\nqueue=4.3610245192738075\nsl=82.55064635112791\nsl_answered=84.76871707286068\n"
     "sl_wait=84.56194098123521\nsl_virtual=83.49765499800836\nsl_short_excluded=84.24506277484898\noccupancy=95.47390714552523\n", "", 0},
    {"Engset", {"engset", "sources=4", "lines=2", "alpha=0.25"}, "",
     "time_congestion=22.22222222222222\ncall_congestion=14.285714285714283\ntraffic_congestion=11.11111111111111\ncarried=0.8888888888888888\n", "", 0},
    {"ErlangABothLoads", {"erlanga", "calls=1", "a=2", "aht=1", "patience=1", "agents=1"}, "", "",
     "message=呼数と呼量の両方がある\ncaption=アーランA計算エラー\nfault=a\n", 1},
    {"ErlangANoLoad", {"erlanga", "aht=1", "patience=1", "agents=1"}, "", "",
     "message=呼数か呼量が必要\ncaption=アーランA計算エラー\nfault=calls\n", 1},
    {"ErlangANotANumber", {"erlanga", "a=1,5", "aht=1", "patience=1", "agents=1"}, "", "",
     "message=呼量が数値でない\ncaption=アーランA計算エラー\nfault=a\n", 1},
    {"ErlangANotWhole", {"erlanga", "a=1", "aht=1", "patience=1", "agents=1.5"}, "", "",
     "message=オペレーター数が整数でない > 1.5\ncaption=アーランA計算エラー\nfault=agents\n", 1},
    {"ErlangAZeroTime", {"erlanga", "a=1", "aht=0", "patience=1", "agents=1"}, "", "",
     "message=平均処理時間範囲(1～86400)外 > 0\ncaption=アーランA計算エラー\nfault=aht\n", 1},
    {"ErlangAPatienceRange", {"erlanga", "a=1", "aht=1", "patience=0", "agents=1"}, "", "",
     "message=平均待ち許容時間範囲(0.1～1000000000、inf)外 > 0\ncaption=アーランA計算エラー\nfault=patience\n", 1},
    {"ErlangAMissing", {"erlanga", "a=1", "patience=1", "agents=1"}, "", "",
     "message=平均処理時間が必要\ncaption=アーランA計算エラー\nfault=aht\n", 1},
    {"ErlangACallsTooMany", {"erlanga", "calls=1e9", "interval=1", "aht=100", "patience=1", "agents=1"}, "", "",
     "message=呼量範囲(0～100000)外 > 1e+11\ncaption=アーランA計算エラー\nfault=calls\n", 1},
    {"ErlangAAgentsNoTarget", {"erlanga-agents", "a=1", "aht=1", "patience=1"}, "", "",
     "message=目標が一つもない\ncaption=オペレーター数計算エラー\nfault=sl_target\n", 1},
    {"ErlangAAgentsDefinition", {"erlanga-agents", "a=1", "aht=1", "patience=1", "sl_target=80", "sl_definition=best"}, "", "",
     "message=サービスレベル定義がsl、sl_answered、sl_wait、sl_virtual、sl_short_excludedのどれでもない\ncaption=オペレーター数計算エラー\nfault=sl_definition\n", 1},
    {"ErlangAAgentsShrinkage", {"erlanga-agents", "a=1", "aht=1", "patience=1", "sl_target=80", "shrinkage=100"}, "", "",
     "message=シュリンケージ範囲(0～100未満)外 > 100\ncaption=オペレーター数計算エラー\nfault=shrinkage\n", 1},
    // Counted in billionths, this shrinkage is 100 %.
    {"ErlangAAgentsShrinkageRounds", {"erlanga-agents", "a=1", "aht=1", "patience=1", "sl_target=80", "shrinkage=99.99999999"}, "", "",
     "message=シュリンケージ範囲(0～100未満)外 > 100\ncaption=オペレーター数計算エラー\nfault=shrinkage\n", 1},
    {"EngsetAlphaRange", {"engset", "sources=4", "lines=2", "alpha=0"}, "", "",
     "message=呼源呼量範囲(0超～1未満)外 > 0\ncaption=エングセット計算エラー\nfault=alpha\n", 1},
    {"ErlangAAgentsUnreachable", {"erlanga-agents", "a=10", "aht=180", "patience=inf", "occupancy_max=0.0001"}, "",
     "", "kestrova-calc: occupancy_max=0.0001 is 0.0001 %: did you mean 0.01?\nmessage=目標を満たすオペレーター数が1000000以下にない\ncaption=オペレーター数計算エラー\nfault=occupancy_max\n", 1},
    // The focus on the first target given.
    {"ErlangAAgentsUnreachableFocusSl", {"erlanga-agents", "a=10", "aht=180", "patience=inf", "occupancy_max=0.0001", "sl_target=80"}, "",
     "", "kestrova-calc: occupancy_max=0.0001 is 0.0001 %: did you mean 0.01?\nmessage=目標を満たすオペレーター数が1000000以下にない\ncaption=オペレーター数計算エラー\nfault=sl_target\n", 1},
    {"ErlangAAgentsUnreachableFocusAbandon", {"erlanga-agents", "a=10", "aht=180", "patience=inf", "occupancy_max=0.0001", "asa_max=10", "abandon_max=5"}, "",
     "", "kestrova-calc: occupancy_max=0.0001 is 0.0001 %: did you mean 0.01?\nmessage=目標を満たすオペレーター数が1000000以下にない\ncaption=オペレーター数計算エラー\nfault=abandon_max\n", 1},
    {"ErlangAAgentsUnreachableFocusAsa", {"erlanga-agents", "a=10", "aht=180", "patience=inf", "occupancy_max=0.0001", "asa_max=10"}, "",
     "", "kestrova-calc: occupancy_max=0.0001 is 0.0001 %: did you mean 0.01?\nmessage=目標を満たすオペレーター数が1000000以下にない\ncaption=オペレーター数計算エラー\nfault=asa_max\n", 1},
    // The ends no group offered calls reaches are out of range.
    {"ErlangAAgentsEverySlTarget", {"erlanga-agents", "a=37", "aht=180", "patience=60", "sl_target=100"}, "", "",
     "message=目標サービスレベル範囲(0超～100未満)外 > 100\ncaption=オペレーター数計算エラー\nfault=sl_target\n", 1},
    {"ErlangAAgentsNoAbandons", {"erlanga-agents", "a=37", "aht=180", "patience=60", "abandon_max=0"}, "", "",
     "message=放棄率上限範囲(0超～100)外 > 0\ncaption=オペレーター数計算エラー\nfault=abandon_max\n", 1},
    {"ErlangAAgentsNoWaits", {"erlanga-agents", "a=37", "aht=180", "patience=60", "asa_max=0"}, "", "",
     "message=平均応答時間上限範囲(0超～86400)外 > 0\ncaption=オペレーター数計算エラー\nfault=asa_max\n", 1},
    // ASA in seconds; each definition of the service level staffed for.
    {"ErlangAAgentsAsaInSeconds", {"table", "erlanga-agents", "a=100,200", "asa_max=5,15,60", "aht=240", "patience=600", "--show", "agents"}, "",
     "a,5,15,60\r\n100,108,102,91\r\n200,209,199,181\r\n", "", 0},
    {"ErlangAAgentsEachDefinition", {"table", "erlanga-agents", "a=50,100", "sl_definition=sl,sl_answered,sl_wait,sl_virtual,sl_short_excluded", "aht=300", "patience=10", "T=10", "sl_target=90", "--show", "agents"}, "",
     "a,sl,sl_answered,sl_wait,sl_virtual,sl_short_excluded\r\n50,51,31,36,47,39\r\n100,97,63,64,84,71\r\n", "", 0},
    // Without abandonment every target needs more agents than the load.
    {"ErlangAAgentsNoAbandonment", {"table", "erlanga-agents", "a=99.5,100,1000", "abandon_max=5,100", "aht=180", "patience=inf", "--show", "agents"}, "",
     "a,5,100\r\n99.5,100,100\r\n100,101,101\r\n1000,1001,1001\r\n", "", 0},
    {"ErlangAAgentsNoAbandonmentAnyOccupancy", {"erlanga-agents", "a=100", "aht=180", "patience=inf", "occupancy_max=100"}, "",
     "agents=101\nscheduled=101\nwait_prob=88.33145020395828\nabandon_prob=0\nasa=158.9966103671249\nmean_wait=158.9966103671249\n"
     "queue=88.33145020395828\nsl=20.957545446267453\nsl_answered=20.957545446267453\nsl_wait=20.957545446267453\n"
     "sl_virtual=20.957545446267453\nsl_short_excluded=20.957545446267453\noccupancy=99.00990099009901\n", "", 0},
    {"ErlangAAgentsJapaneseNames", {"erlanga-agents", "呼数=100", "集計時間=1800", "平均処理時間=180", "平均待ち許容時間=300", "基準時間=20", "目標サービスレベル=80",
                                    "サービスレベル定義=sl_answered", "放棄率上限=5", "平均応答時間上限=30", "稼働率上限=95", "シュリンケージ=20"}, "",
     "オペレーター数=12\n必要要員数=15\n待ち確率=33.18020355437999\n放棄率=4.27111056986069\n平均応答時間=11.861419471408329\n"
     "平均待ち時間=12.81333170958207\n平均待ち呼数=0.7118517616434484\nサービスレベル=77.22793077156135\n応答呼サービスレベル=80.67358895657144\n"
     "待ち終了サービスレベル=79.01035515984574\n仮想待ちサービスレベル=77.56334781461321\n短時間放棄除外サービスレベル=78.62944110621015\n稼働率=79.77407452511609\n", "", 0},
    {"EngsetBothTraffics", {"engset", "sources=4", "lines=2", "beta=1", "alpha=0.5"}, "", "",
     "message=空き呼源呼量と呼源呼量の両方がある\ncaption=エングセット計算エラー\nfault=alpha\n", 1},
    {"EngsetNoTraffic", {"engset", "sources=4", "lines=2"}, "", "",
     "message=空き呼源呼量か呼源呼量が必要\ncaption=エングセット計算エラー\nfault=beta\n", 1},
    {"EngsetLinesTarget", {"engset-lines", "sources=4", "beta=1", "target=101"}, "", "",
     "message=目標呼損率範囲(0～100)外 > 101\ncaption=回線数計算エラー\nfault=target\n", 1},
    {"EngsetCsvJapanese", {"engset-lines", "--csv"}, "呼源数,呼源呼量,目標呼損率\n40,0.1,1\n",
     "呼源数,呼源呼量,目標呼損率,回線数,時間輻輳率,呼損率,呼量損率,運ばれた呼量,message,caption,fault\r\n"
     "40,0.1,1,9,1.0485339593593042,0.9020897421260878,0.8126138185034609,3.9674954472598616,,,\r\n", "", 0},
    // A target of 0 wants a line for every source, though below that B
    // rounds to 0; a traffic so small that the states pass the doubles.
    {"EngsetLinesTargetZero", {"engset-lines", "sources=200", "alpha=0.001", "target=0"}, "",
     "lines=200\ntime_congestion=0\ncall_congestion=0\ntraffic_congestion=0\ncarried=0.19999999999999996\n", "", 0},
    {"EngsetTinyTraffic", {"engset", "sources=10", "lines=3", "beta=1e-160"}, "",
     "time_congestion=0\ncall_congestion=0\ntraffic_congestion=0\ncarried=1e-159\n", "", 0},
    // Counts in all their digits; numbers beyond the doubles are out of
    // range, 1e400 even where inf is taken, and 1e-400 reads as 0.
    {"EngsetLinesWhole", {"engset-lines", "sources=1000000", "beta=1e-5", "target=0"}, "",
     "lines=1000000\ntime_congestion=0\ncall_congestion=0\ntraffic_congestion=0\ncarried=9.999900000999991\n", "", 0},
    {"ErlangAScheduledWhole", {"erlanga-agents", "a=10", "aht=180", "patience=60", "sl_target=80", "shrinkage=99.9999999"}, "",
     "agents=12\nscheduled=12000000000\nwait_prob=24.042610835587457\nabandon_prob=7.590179693345053\nasa=3.5198324085874173\n"
     "mean_wait=4.554107816007032\nqueue=0.2530059897781684\nsl=86.03006596476897\nsl_answered=93.09623769344505\n"
     "sl_wait=91.1702408895582\nsl_virtual=87.67707847495033\nsl_short_excluded=90.69178221292205\noccupancy=77.00818358887915\n", "", 0},
    {"EngsetTrafficBelowDoubles", {"engset", "sources=4", "lines=2", "beta=1e-400"}, "", "",
     "message=空き呼源呼量範囲(0超～1000000000000)外 > 0\ncaption=エングセット計算エラー\nfault=beta\n", 1},
    {"EngsetTrafficBeyondDoubles", {"engset", "sources=4", "lines=2", "beta=" + std::string(400, '9')}, "", "",
     "message=空き呼源呼量範囲(0超～1000000000000)外 > " + std::string(400, '9') + "\ncaption=エングセット計算エラー\nfault=beta\n", 1},
    {"ErlangAPatienceBeyondDoubles", {"erlanga", "a=1", "aht=1", "patience=1e400", "agents=1"}, "", "",
     "message=平均待ち許容時間範囲(0.1～1000000000、inf)外 > 1e400\ncaption=アーランA計算エラー\nfault=patience\n", 1},
    // No lines block every call, and no more; no sources and a fraction of
    // one are refused, the fraction before the range; a tab alone is an
    // empty field; -inf is out of range where inf is taken.
    {"EngsetNoLines", {"engset", "sources=2", "lines=0", "beta=0.3"}, "",
     "time_congestion=100\ncall_congestion=100\ntraffic_congestion=100\ncarried=0\n", "", 0},
    {"EngsetSourcesFraction", {"engset", "sources=0.5", "lines=1", "beta=1"}, "", "",
     "message=呼源数が整数でない > 0.5\ncaption=エングセット計算エラー\nfault=sources\n", 1},
    {"EngsetNoSources", {"engset", "sources=0", "lines=1", "beta=1"}, "", "",
     "message=呼源数範囲(1～1000000)外 > 0\ncaption=エングセット計算エラー\nfault=sources\n", 1},
    {"EngsetTabIsEmpty", {"engset", "sources=4", "lines=2", "beta=\t", "alpha=0.25"}, "",
     "time_congestion=22.22222222222222\ncall_congestion=14.285714285714283\ntraffic_congestion=11.11111111111111\ncarried=0.8888888888888888\n", "", 0},
    {"ErlangAPatienceMinusInf", {"erlanga", "a=1", "aht=1", "patience=-inf", "agents=1"}, "", "",
     "message=平均待ち許容時間範囲(0.1～1000000000、inf)外 > -inf\ncaption=アーランA計算エラー\nfault=patience\n", 1},
};
// clang-format on

class CalcProgram : public testing::TestWithParam<CalcCase> {};

// Runs one row of Cases with no Setting of its own, so all that shapes the run stands in the row.
// The three results are checked with EXPECT, not ASSERT: when the output differs, standard error
// and the status are still reported, and they usually tell why.
TEST_P(CalcProgram, WritesTheseBytesAndEndsWithThisStatus)
{
    const CalcCase& c = GetParam();
    Outcome run = RunProgram(c.args, c.in);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// The function at the end names each test after its row. Without it GoogleTest would number the
// rows, and a row added in the middle would rename all that follow.
INSTANTIATE_TEST_SUITE_P(Cases, CalcProgram, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<CalcCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(CalcProgram, ReadsTheNamedFile)
{
    Setting setting;
    // The files that the run finds, as pairs of name and contents; a test needs no real file on
    // disk. A name that is not listed cannot be read, which is what the row CsvUnreadable relies
    // on with missing.csv.
    setting.files = {{"groups.csv", "a,n\n10,15\n"}};
    Outcome run = RunProgram({"erlangb", "--csv", "groups.csv"}, "", setting);
    EXPECT_EQ(run.out, "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n");
    EXPECT_EQ(run.status, 0);
}

// Rows are shared out over the workers, and come out in input order with
// the same bytes for any number of them. The harness claims enough cores
// for every worker asked for.
TEST(CalcProgram, SameOutputForAnyNumberOfJobs)
{
    Setting sevenCores;
    sevenCores.cores = 7;
    // The column n is one that this command writes, so the typed numbers in it are replaced in
    // place by the results, as in the row CsvWrittenInputReplaced. The comparison thus covers
    // replaced columns as well as appended ones.
    std::string csv = "a,n,Bt,r\n";
    // Different periods in the four columns keep neighbouring rows different, so two rows that
    // swapped places would show. For i = 45 the row is 8.5,22,0,55. With 700 rows the file stays
    // below one batch of 4096, so the order is tested within a batch;
    // CsvLongerThanABatchComesOutWhole covers the seams between batches.
    for (int i = 0; i < 700; ++i)
        csv += std::to_string(i % 37) + "." + std::to_string(i % 10) + "," +
               std::to_string(i % 23) + "," + std::to_string(i % 3) + "," +
               std::to_string(i * 7 % 130) + "\n";
    // The run with one worker is the reference. The tests of single results check the numbers
    // themselves; here only the agreement between the runs counts.
    Outcome one = RunProgram({"exterlangb-lines", "--csv", "--jobs", "1"}, csv);
    for (const char* jobs : {"2", "7"}) {
        // Standard error is not compared, since only the rows and the status are promised to be
        // the same for any number of workers.
        Outcome many = RunProgram({"exterlangb-lines", "--csv", "--jobs", jobs}, csv, sevenCores);
        EXPECT_EQ(many.out, one.out) << jobs << " jobs";
        EXPECT_EQ(many.status, one.status);
    }
    // The first recall rate above 100 is that of i = 15, where 15 × 7 = 105. Rows are refused in
    // the midst of accepted ones, so their order is checked too, and the status shows that
    // refusals did take place.
    EXPECT_EQ(one.status, 1); // recall rates above 100 % are refused
}

TEST(CalcProgram, HelpEndsWithStatusZero)
{
    Outcome run = RunProgram({"--help"}, "");
    // Looking backwards from position 0 can only match at position 0, so this asks whether the
    // text starts with the words. A plain find would also accept them further down. The other
    // tests of a beginning in this file work the same way.
    EXPECT_EQ(run.out.rfind("Usage:\n", 0), 0u);
    // Help that was asked for is the program's output, so nothing of it may go to standard error.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// The help and usage errors are written in the encoding asked for, but in
// UTF-8 to a terminal.
TEST(CalcProgram, HelpWordAsksForTheCommandsHelp)
{
    // The text that the option gives is the reference, so the test holds whatever the help says;
    // CommandHelpNamesItsFields looks at the contents.
    const Outcome asked = RunProgram({"erlangb", "--help"}, "");
    // The first list names its type so that the type of the whole braced list can be deduced. The
    // second shows that the word table and the arguments after the command make no difference: the
    // help of erlangb comes out all the same, and a=1..3 is neither computed nor refused.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"help", "erlangb"}, {"help", "table", "erlangb", "a=1..3"}}) {
        Outcome run = RunProgram(args, "");
        // The number of arguments, 2 or 4, tells in a failure message which of the two forms went
        // wrong.
        EXPECT_EQ(run.out, asked.out) << args.size();
        EXPECT_EQ(run.status, 0);
    }
}

// All three runs ask for cp932 and differ only in where the text goes. Help into a pipe must hold
// the Shift-JIS bytes; help and a usage error on a terminal must stay UTF-8. The remaining case, a
// usage error into a pipe, is the row UsageErrorInCp932 of Cases.
TEST(CalcProgram, HelpAndUsageErrorsFollowTheEncoding)
{
    // The start of the help's list of inputs, with the first field in its three styles of name:
    // short, Japanese, and the name of the page's control. Only the Japanese one changes with the
    // encoding, so it decides the test.
    const std::string reads = "reads:  a, 呼量, TrafficInput;";
    const std::string cp932Reads = "reads:  a, \x8c\xc4\x97\xca, TrafficInput;";
    Outcome piped = RunProgram({"erlangb", "--help", "--encoding", "cp932"}, "");
    EXPECT_NE(piped.out.find(cp932Reads), std::string::npos) << piped.out;
    EXPECT_EQ(piped.status, 0);
    Setting terminal;
    // Both streams are made terminals, since help goes to standard output and the usage error to
    // standard error.
    terminal.outIsTerminal = terminal.errIsTerminal = true;
    Outcome shown = RunProgram({"erlangb", "--help", "--encoding", "cp932"}, "", terminal);
    EXPECT_NE(shown.out.find(reads), std::string::npos) << shown.out;
    Outcome error = RunProgram({"erlangb", "呼=1", "--encoding", "cp932"}, "", terminal);
    // The name is repeated as it was typed, so its Japanese character shows in which encoding the
    // message was written. Only the start is compared; the rest of the message is checked in
    // Cases.
    EXPECT_EQ(error.err.rfind("kestrova-calc: '呼' names no field", 0), 0u) << error.err;
}

// A file longer than a batch comes out whole and in order: one past a
// batch, exactly one and exactly two batches. Each row's result is that of
// the same calculation alone.
TEST(CalcProgram, CsvLongerThanABatchComesOutWhole)
{
    // The results of single calculations, by the text "a,n" of their inputs. No pair repeats
    // within a file, because the pattern has a period of 97 × 7 × 89 = 60431 rows, but the three
    // files begin with the same rows. Keeping the results makes it 8192 single runs instead of
    // 4097 + 4096 + 8192 = 16385.
    std::map<std::string, std::string> alone;
    // With 4097 rows the last batch holds a single row. With 4096 and 8192 the input ends exactly
    // where a batch does, and the end must neither lose the last batch nor add an empty one.
    for (std::size_t rows : {4097u, 4096u, 8192u}) {
        std::string in = "a,n\n", expected = "a,n,B,message,caption,fault\r\n";
        // The row number feeds all three remainders: for i = 100 the row is 3.2,11. Row 0 asks for
        // 0.0 erl on 0 lines, and every 89th row has no lines; these must be accepted, as the
        // status 0 at the end demands.
        for (std::size_t i = 0; i < rows; ++i) {
            std::string a = std::to_string(i % 97) + "." + std::to_string(i % 7);
            std::string n = std::to_string(i % 89);
            in += a + "," + n + "\n";
            // Creates an empty entry for a pair not met before. Empty can stand for "not computed
            // yet" because an accepted calculation writes some text. The reference lets the result
            // be stored without a second search.
            std::string& B = alone[a + "," + n];
            if (B.empty()) {
                Outcome one = RunProgram({"erlangb", "a=" + a, "n=" + n}, "");
                // Takes the bare number out of a line such as "B=3.650\n": two characters go in
                // front and the line end behind, so 8 characters leave 8 - 3 = 5. This holds only
                // while the command writes a single field with a name of one letter.
                B = one.out.substr(2, one.out.size() - 3);
            }
            // The three commas end the result and leave message, caption and fault empty, as for
            // any accepted row.
            expected += a + "," + n + "," + B + ",,,\r\n";
        }
        Outcome run = RunProgram({"erlangb", "--csv"}, in);
        // The number of rows is printed because it alone tells which of the three sizes failed;
        // the texts themselves are too long to compare by eye.
        EXPECT_EQ(run.out, expected) << rows << " rows";
        EXPECT_EQ(run.status, 0);
    }
}

struct TerminalRun {
    Outcome run;
};

// Runs the program with each output stream set to be a terminal or not, apart from the other. The
// tests need this because each stream follows its own kind: its encoding, and for standard error
// the progress line as well.
TerminalRun RunOnTerminal(const std::vector<std::string>& args, const std::string& in,
                          bool outIsTerminal, bool errIsTerminal)
{
    Setting setting;
    setting.cores = 2;
    setting.outIsTerminal = outIsTerminal;
    setting.errIsTerminal = errIsTerminal;
    // Without this a run as short as those in the tests would be over before its progress line was
    // due. With a delay of 0 even a CSV file of one row draws it.
    setting.progressDelaySeconds = 0;
    return {RunProgram(args, in, setting)};
}

// A terminal always gets UTF-8, whatever --encoding says; files and pipes
// get the encoding asked for.
TEST(CalcProgram, TerminalsGetUtf8)
{
    // All four combinations are run, so a program that looked at the wrong stream, or at both
    // together, would fail in the two mixed ones.
    for (bool outTerminal : {false, true}) {
        for (bool errTerminal : {false, true}) {
            // A refused CSV row carries its message on standard output, which makes this the run
            // that checks that stream. With --quiet no progress line is drawn when standard error
            // is a terminal.
            TerminalRun t = RunOnTerminal({"erlangb", "--encoding", "cp932", "--csv", "--quiet"},
                                          "a,n\n2e18,1\n", outTerminal, errTerminal);
            const std::string& message = outTerminal ? TrafficOverflow : Cp932TrafficOverflow;
            // The commas on both sides make sure that the message fills its whole CSV field and is
            // not merely part of a longer text.
            EXPECT_NE(t.run.out.find("," + message + ","), std::string::npos)
                << "stdout a terminal: " << outTerminal;
            // A single refused calculation writes its message to standard error, so this run
            // checks the other stream with the same text.
            TerminalRun one = RunOnTerminal({"erlangb", "a=2e18", "--encoding", "cp932"}, "",
                                            outTerminal, errTerminal);
            // The first 8 bytes are "message=". The length of what follows depends on the
            // encoding: 8 + 27 = 35 bytes are compared in UTF-8 and 8 + 18 = 26 in Shift-JIS. The
            // caption and the fault come after that and are left out.
            EXPECT_EQ(one.run.err.substr(0, 8 + (errTerminal ? TrafficOverflow.size()
                                                             : Cp932TrafficOverflow.size())),
                      "message=" + (errTerminal ? TrafficOverflow : Cp932TrafficOverflow))
                << "stderr a terminal: " << errTerminal;
        }
    }
}

// The progress line shows on a terminal only, never with --quiet, and is
// erased at the end.
TEST(CalcProgram, ProgressLineOnlyOnATerminal)
{
    // One row is enough, since RunOnTerminal lets the progress line appear at once.
    const std::string csv = "a,n\n10,15\n";
    // Standard output is a pipe and standard error a terminal, the usual case of a redirected
    // result. The progress line belongs to standard error, so it must appear.
    TerminalRun shown = RunOnTerminal({"erlangb", "--csv"}, csv, false, true);
    EXPECT_NE(shown.run.err.find("1 done"), std::string::npos) << shown.run.err;
    // The eraser ends with a carriage return, which leaves the cursor at the start of an empty
    // line for whatever the terminal shows next.
    EXPECT_EQ(shown.run.err.back(), '\r') << "erased at the end";
    EXPECT_EQ(RunOnTerminal({"erlangb", "--csv", "--quiet"}, csv, false, true).run.err, "");
    // The other way round: a terminal on standard output does not bring out the progress line,
    // because standard error, where it would go, is none.
    EXPECT_EQ(RunOnTerminal({"erlangb", "--csv"}, csv, true, false).run.err, "");
    // Three rows by two columns make six cells. Standard error must begin with the line for all
    // six, so no line with a smaller count may come before it.
    TerminalRun table = RunOnTerminal({"table", "erlangb", "a=1..3", "n=1,2"}, "", false, true);
    EXPECT_EQ(table.run.err.rfind("\r6 done, ", 0), 0u) << table.run.err;
    // The number of a table's cells is known beforehand, so its line can give the share done and
    // the time left. The eraser has to follow directly, which shows that this was the last line
    // drawn.
    EXPECT_NE(table.run.err.find("/s, 100%, 0:00 left   " + std::string(ProgressEraser)),
              std::string::npos)
        << "the share, then erased at the end of the table: " << table.run.err;
}

// The command's own help, and the whole help, end with status 0.
TEST(CalcProgram, CommandHelpNamesItsFields)
{
    // No calculation takes place: the command's inputs are missing, and the status is still 0.
    Outcome run = RunProgram({"erlangc-pt", "--help"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("erlangc-pt"), std::string::npos);
    EXPECT_NE(run.out.find("reads:  a, 呼量, TrafficInput;"), std::string::npos) << run.out;
    // An output's names are listed with "or" between two short spellings. The second exists
    // because a shell gives the brackets and the > of P(>T)_out a meaning of their own, so that
    // name needs quotes on a command line while PT_out does not.
    EXPECT_NE(run.out.find("P(>T)_out or PT_out, T秒以上待つ確率_out, WaitExceedOutput"),
              std::string::npos);
}

// The call-centre commands' help gives the values each input takes, as the
// range messages write them.
TEST(CalcProgram, CallCentreHelpGivesTheRanges)
{
    Outcome run = RunProgram({"erlanga-agents", "--help"}, "");
    EXPECT_EQ(run.status, 0);
    // Each text is a whole entry from the short name to the semicolon, so a changed limit or unit
    // is noticed as well as a missing field. 超 and 未満 mark ends that are themselves outside the
    // range: sl_target takes neither 0 nor 100, as ErlangAAgentsEverySlTarget shows for 100. The
    // two literals of sl_definition join into one entry; a comma forgotten elsewhere would join
    // two entries just as silently.
    for (const char* field : {"calls, 呼数, CallsInput (0～1000000000000);",
                              "interval, 集計時間, IntervalInput (0超～1000000000) s;",
                              "patience, 平均待ち許容時間, PatienceInput (0.1～1000000000、inf) s;",
                              "sl_target, 目標サービスレベル, SlTargetInput (0超～100未満) %;",
                              "sl_definition, サービスレベル定義, SlDefinitionInput (sl, "
                              "sl_answered, sl_wait, sl_virtual, sl_short_excluded);",
                              "abandon_max, 放棄率上限, AbandonMaxInput (0超～100) %;",
                              "asa_max, 平均応答時間上限, AsaMaxInput (0超～86400) s;"})
        EXPECT_NE(run.out.find(field), std::string::npos) << field;
}

// A stream that cannot take the output, or a chart file that cannot be
// written, ends the run with its reason and status 2, never with success.
TEST(CalcProgram, WriteFailuresAreToldAndEndWithStatusTwo)
{
    // Only the arguments and the input vary; the status and the message expected are the same for
    // the three rows.
    struct Row {
        std::vector<std::string> args;
        std::string in;
    };
    // One row for each way of producing output: a single calculation, a CSV file and a table. Each
    // must notice by itself that its output was not taken.
    const Row rows[] = {
        {{"erlangb", "a=10", "n=15"}, ""},
        {{"erlangb", "--csv"}, "a,n\n10,15\n"},
        {{"table", "erlangb", "a=1..3", "n=1,2"}, ""},
    };
    for (const Row& row : rows) {
        StringSource input(row.in);
        // A sink with room for 0 bytes refuses the first write, as a full disk would. Standard
        // error gets an ordinary sink, so that the reason can still be read.
        StringSink out(0), err;
        // The tests that need a source or sink of their own fill a CalcIo and call RunCalc
        // directly. Its members go by position: the three streams first, then whether standard
        // output and standard error are terminals. The last one opens output files; these runs
        // name none, so it stays empty.
        CalcIo io{input, out, err, false, false, 2, {}, {}};
        EXPECT_EQ(RunCalc(row.args, io), 2) << row.args[0];
        // The exact text also shows that the failure is told once and without the hint at --help,
        // since the call itself was in order.
        EXPECT_EQ(err.Text(),
                  "kestrova-calc: cannot write standard output: No space left on device\n")
            << row.args[0];
    }
    // The second half keeps standard output in order and lets the chart file fail, so the status
    // can only come from the chart.
    StringSource input("");
    StringSink out, err;
    // The function at the end takes the place of opening files for writing. It answers a failure
    // with null and puts the reason into its second argument; the program sets the file's name
    // before that reason in its message.
    CalcIo io{input,
              out,
              err,
              false,
              false,
              2,
              {},
              [](const std::string&, std::string& why) -> std::unique_ptr<OutputFile> {
                  why = "Permission denied";
                  return nullptr;
              }};
    // The table itself can be computed and written, yet the run ends with status 2, so a script
    // does not take the missing chart for a success. What reached standard output is not checked
    // here.
    EXPECT_EQ(RunCalc({"table", "erlangb", "a=1..3", "n=1,2", "--svg", "c.svg"}, io), 2);
    EXPECT_EQ(err.Text(), "kestrova-calc: cannot write c.svg: Permission denied\n");
}

// --output: the output whole in the file, in the encoding asked for even
// where standard output is a terminal; kept with refused rows, and not
// kept after a malformed input or a usage error.
TEST(CalcProgram, OutputFileIsKeptOnlyWhole)
{
    // One run with an output file. An empty last member means that the file must not exist
    // afterwards, so a row cannot expect an empty file.
    struct Row {
        std::vector<std::string> args;
        std::string in;
        int status;
        std::string kept; // nothing kept when empty
    };
    // Four rows whose file is kept, then two whose file is not. The malformed input has a good row
    // before the open quote: on standard output that row would still be written, as in
    // CsvUnclosedQuote, but a file with only part of the output is not kept. The table row shows
    // that the file gets comma-separated text even though a terminal would be given aligned
    // columns.
    const Row rows[] = {
        {{"erlangb", "a=10", "n=15", "-o", "r.txt"}, "", 0, "B=3.650\n"},
        {{"erlangb", "--csv", "--output", "r.txt"},
         "a,n\n10,15\n2e18,1\n",
         1,
         "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n2e18,1,," + TrafficOverflow + "," +
             BlockingError + ",a\r\n"},
        {{"table", "erlangb", "a=2e18", "n=1", "--encoding", "cp932", "-o", "r.txt"},
         "",
         1,
         "a,1\r\n2e18,\r\n"},
        // Excel's Unicode text into the file, whatever the terminal.
        {{"erlangb", "--csv", "--encoding", "utf-16", "-o", "r.txt"},
         "a,n\n10,15\n",
         0,
         "\xff\xfe" + Utf16FromUtf8("a\tn\tB\tmessage\tcaption\tfault\r\n10\t15\t3.650\t\t\t\r\n")},
        {{"erlangb", "--csv", "-o", "r.txt"}, "a,n\n10,15\n\"1\n", 2, ""},
        {{"erlangb", "x=1", "-o", "r.txt"}, "", 2, ""},
    };
    // A terminal on standard output would force UTF-8 and aligned columns there. Setting it for
    // every row shows that the file is not affected by it.
    Setting terminal;
    terminal.outIsTerminal = true;
    for (const Row& row : rows) {
        Outcome run = RunProgram(row.args, row.in, terminal);
        EXPECT_EQ(run.status, row.status) << row.args[0];
        // With --output nothing goes to standard output, whether the file is kept or not.
        EXPECT_EQ(run.out, "");
        // Absence is tested with count because the subscript used below would create an empty
        // entry for a missing name, and the test could then not tell a missing file from an empty
        // one.
        if (row.kept.empty()) {
            EXPECT_EQ(run.written.count("r.txt"), 0u) << row.args[0];
        } else {
            EXPECT_EQ(run.written["r.txt"], row.kept) << row.args[0];
        }
    }
}

// Standard input and output are compared with the named files by what file
// they are, not by name.
TEST(CalcProgram, StreamsThatAreANamedFileAreRefused)
{
    // One Setting serves three runs in turn and is changed in between; what an earlier step has
    // set still holds for the later ones.
    Setting setting;
    // Both files exist before the run. The chart file is empty, as a shell leaves a file to which
    // it has just redirected the output.
    setting.files = {{"t.svg", ""}, {"in.csv", "a,n\n10,15\n"}};
    // Says that standard output is this file, as after a redirection. The arguments do not show
    // it: they name t.svg only once, for the chart.
    setting.outFile = "t.svg";
    Outcome chart =
        RunProgram({"table", "erlangb", "a=1..3", "n=1,2", "--svg", "t.svg"}, "", setting);
    EXPECT_EQ(chart.status, 2);
    EXPECT_EQ(chart.err,
              "kestrova-calc: standard output and the --svg file 't.svg' are the same file\n" +
                  Usage);
    // The refusal has to come before any file is written, or the chart and the table would already
    // have damaged each other.
    EXPECT_TRUE(chart.written.empty());
    // Now both streams are the same file. Neither is named on the command line, so only a
    // comparison of the open files can find it out; writing would destroy the rows not yet read.
    setting.inFile = setting.outFile = "in.csv";
    Outcome csv = RunProgram({"erlangb", "--csv"}, "a,n\n10,15\n", setting);
    EXPECT_EQ(csv.status, 2);
    EXPECT_EQ(csv.err,
              "kestrova-calc: standard input and standard output are the same file\n" + Usage);
    // With --output standard output takes nothing.
    Outcome output = RunProgram({"erlangb", "--csv", "-o", "out.csv"}, "a,n\n10,15\n", setting);
    // The setting still makes both streams in.csv. The run is accepted because the results go to
    // out.csv, so the input is not touched.
    EXPECT_EQ(output.status, 0);
}

// A read that fails halfway is told, after the rows read before it.
TEST(CalcProgram, ReadFailuresAreToldAfterTheRowsBefore)
{
    // Gives one good row and then fails. A read of 0 bytes can mean the end of the input or a
    // failure, and Failure tells the two apart by a text that is not empty.
    class FailingSource : public ByteSource {
    public:
        std::size_t Read(char* buffer, std::size_t capacity) override
        {
            // From the second call on there is nothing more, which looks like an ordinary end
            // until Failure is asked.
            if (given_)
                return 0;
            given_ = true;
            // The copy takes at most the capacity and returns the number of bytes taken. All 10
            // bytes must fit into the first read, because no later call gives the rest.
            return std::string("a,n\n10,15\n").copy(buffer, capacity);
        }
        // Empty until the first read, so a program that asks too early sees no failure.
        std::string Failure() const override { return given_ ? "Input/output error" : ""; }

    private:
        bool given_ = false;
    } input;
    StringSink out, err;
    CalcIo io{input, out, err, false, false, 2, {}, {}};
    // Neither the good row nor the apparent end of the input may hide the failure: the status is
    // 2, not 0.
    EXPECT_EQ(RunCalc({"erlangb", "--csv"}, io), 2);
    // The row that arrived before the failure is complete and is written with its result. Only the
    // message on standard error shows that the output may be short.
    EXPECT_EQ(out.Text(), "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n");
    EXPECT_EQ(err.Text(), "kestrova-calc: cannot read stdin: Input/output error\n");
}

// Input that comes slowly, as from a pipe: the rows of its first part come
// out before the rest is there, and a malformed line is told as soon as it
// is read. The source waits (ten seconds at most) for what the program
// should have written before it gives the rest.
class SlowSource : public ByteSource {
public:
    // Keeps a reference to the sink, not a copy, because it has to see what the program writes
    // later. The sink must therefore outlive the source; the tests declare it first. It may be
    // standard output or standard error, whichever should show the awaited text.
    SlowSource(std::string first, const StringSink& sink, std::string awaited, std::string rest)
        : first_(std::move(first)), sink_(sink), awaited_(std::move(awaited)),
          rest_(std::move(rest))
    {}
    // Each call gives one part: the first, then the rest, then nothing, which is the end of the
    // input. The wait comes before the second part, at the moment when the program asks for more,
    // and so holds up only the thread that reads.
    std::size_t Read(char* buffer, std::size_t capacity) override
    {
        // If the text does not come, the wait runs out and the rest is given all the same. The run
        // can then end, and the test fails through Seen instead of hanging.
        if (part_ == 1)
            seen_ = sink_.WaitFor(awaited_);
        // One branch of the choice is a temporary string, so the whole expression yields a new
        // string, and the reference keeps it alive to the end of the function. It does not refer
        // to first_ or rest_ themselves.
        const std::string& text = part_ == 0 ? first_ : part_ == 1 ? rest_ : std::string();
        ++part_;
        // The part is counted as given before it is copied, so each part has to fit into the
        // reader's buffer whole.
        return text.copy(buffer, capacity);
    }
    // Never a failure, so the read of 0 bytes after the second part counts as the ordinary end.
    std::string Failure() const override { return std::string(); }
    // The awaited text was out when the rest was read, or the run ended
    // without asking for the rest (on one thread it computes and writes
    // what it has read before it reads on).
    bool Seen() const { return part_ < 2 || seen_; }

private:
    std::string first_;
    // Belongs to the test. The program writes to it while Read waits on it.
    const StringSink& sink_;
    // Must be a text that the first part alone can bring about; otherwise each run would wait
    // until the time is up and fail.
    std::string awaited_;
    std::string rest_;
    // The number of reads answered so far. At 2 the rest has been given, and from then on seen_
    // holds the answer of the wait.
    int part_ = 0;
    // Stays false when the wait runs out, and also when the rest is never asked for; Seen tells
    // these two cases apart by part_.
    bool seen_ = false;
};

TEST(CalcProgram, RowsComeOutAsTheyArrive)
{
    StringSink out, err;
    // The result 3.650 of the first row is awaited, not just its inputs, so the row must have been
    // computed and written before "10,10" is there to be read.
    SlowSource input("a,n\n10,15\n", out, "10,15,3.650", "10,10\n");
    CalcIo io{input, out, err, false, false, 2, {}, {}};
    EXPECT_EQ(RunCalc({"erlangb", "--csv"}, io), 0);
    // Checked apart from the output below, which would be the same for a program that held
    // everything back until the input ended.
    EXPECT_TRUE(input.Seen()) << "the first row came out only after the rest of the input";
    // The two parts must give one output: a single header and both rows in order, as if the input
    // had come in one piece.
    EXPECT_EQ(out.Text(), "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n10,10,21.458,,,\r\n");
}

// Much like the test before, but the awaited text is an error message, so the source watches
// standard error. A program that told the fault only at the end of the input would keep someone at
// a slow pipe waiting for it.
TEST(CalcProgram, AMalformedLineIsToldWhenItIsRead)
{
    StringSink out, err;
    const std::string message =
        "kestrova-calc: stdin:3:1: a byte other than a comma or line end after a closing quote\n";
    // The rest is a valid row on purpose. Should the program read it, the row must still not
    // appear in the output, because it comes after the fault.
    SlowSource input("a,n\n10,15\n\"1\"x,2\n", err, message, "10,10\n");
    CalcIo io{input, out, err, false, false, 2, {}, {}};
    EXPECT_EQ(RunCalc({"erlangb", "--csv"}, io), 2);
    EXPECT_TRUE(input.Seen()) << "the fault was told only after the rest of the input";
    // The good row before the fault is written and nothing after it, whether or not the rest was
    // read.
    EXPECT_EQ(out.Text(), "a,n,B,message,caption,fault\r\n10,15,3.650,,,\r\n");
    EXPECT_EQ(err.Text(), message);
}

// When stdout and stderr are the same terminal, the progress line is
// erased before each part of the CSV: taking out each line with its eraser
// leaves the CSV whole.
TEST(CalcProgram, ProgressLineNeverLandsInTheCsv)
{
    std::string csv = "a,n\n";
    // Three full batches, 12288 rows, so the output comes in several parts with chances for a
    // progress line in between. Equal rows will do, since the order is tested elsewhere.
    for (int i = 0; i < 3 * 4096; ++i)
        csv += "10,15\n";
    StringSource input(csv, 4096);
    // One sink serves as both streams, so it records their bytes mixed in the order of writing,
    // just as a shared terminal would receive them.
    StringSink terminal;
    CalcIo io{input, terminal, terminal, true, true, 2, {}, {}};
    // The first progress line is due at once, so the run does not depend on the speed of the
    // machine to show one.
    io.progressDelaySeconds = 0;
    ASSERT_EQ(RunCalc({"erlangb", "--csv"}, io), 0);
    std::string seen = terminal.Text();
    // Without any progress line the rest of the test would pass and prove nothing.
    ASSERT_NE(seen.find(" done, "), std::string::npos);
    std::string eraser(ProgressEraser);
    // Visits each carriage return. It either belongs to the CR LF at the end of a row or starts a
    // progress line; rows are stepped over and progress lines taken out. After a removal the
    // position stays as it is, since the text that followed has moved up to it and may begin with
    // the next carriage return.
    for (std::size_t at = seen.find('\r'); at != std::string::npos; at = seen.find('\r', at)) {
        // A row's own line end: the search goes on behind both characters, or it would find the
        // same carriage return for ever.
        if (seen.compare(at, 2, "\r\n") == 0) {
            at += 2;
            continue;
        }
        // Each progress line must be followed somewhere by an eraser. Searching from the start of
        // the line finds the nearest one, so no more than needed is taken out.
        std::size_t end = seen.find(eraser, at);
        ASSERT_NE(end, std::string::npos) << "a progress line not erased";
        // Removes everything from the carriage return through the eraser: with a line at 100, its
        // eraser at 130 and an eraser of 10 bytes, 130 + 10 - 100 = 40 bytes. Were a piece of the
        // CSV written before the eraser, it would go too and be missed in the comparison below.
        seen.erase(at, end + eraser.size() - at);
    }
    std::string expected = "a,n,B,message,caption,fault\r\n";
    for (int i = 0; i < 3 * 4096; ++i)
        expected += "10,15,3.650,,,\r\n";
    // What is left must be the plain CSV, with no row lost, split or doubled.
    EXPECT_EQ(seen, expected);
}

// On a terminal the table's columns line up by display width: two columns
// for wide and full-width characters, one for half-width katakana.
TEST(CalcProgram, TerminalTableAlignsByDisplayWidth)
{
    Setting terminal;
    terminal.outIsTerminal = true;
    // The three column values are not numbers that the page can read, so each counts as 0 lines
    // and blocks every call, which gives 100.000 in all cells. They are there for their widths of
    // 2, 4 and 4 display columns, though all three have two characters.
    Outcome run = RunProgram({"table", "erlangb", "a=1,10", "n=ｱｲ,２２,回線"}, "", terminal);
    ASSERT_EQ(run.status, 0);
    // Each column is 7 wide, the width of 100.000, with two blanks before it. The half-width
    // heading therefore follows 2 + 5 = 7 blanks and the wide ones 2 + 3 = 5. Counted by bytes or
    // by characters, the headings would not end above their numbers.
    EXPECT_EQ(run.out, " a       ｱｲ     ２２     回線\n"
                       " 1  100.000  100.000  100.000\n"
                       "10  100.000  100.000  100.000\n");
}

// The table's chart: the page's quantity names on the axes and in the
// legend, a line per column.
TEST(CalcProgram, DrawsTheTableAsALineChart)
{
    Outcome run = RunProgram({"table", "TrafficCommand", "LinesInput=1..20",
                              "TargetBlockingInput=0.1,1,5", "--svg", "chart.svg"},
                             "");
    // Stops here on failure, since a run that did not succeed need not have left a chart to read.
    ASSERT_EQ(run.status, 0);
    // Refers into the run's own record of written files, so the run has to stay alive as long as
    // the text is used.
    const std::string& svg = run.written["chart.svg"];
    XmlDocument doc = ReadXml(svg);
    // The elements are only looked at when the document could be read without an error.
    ASSERT_EQ(doc.error, "");
    // All texts of the chart in one list, wherever they stand. This test asks only whether a text
    // is present; TableChart checks which text stands in which place.
    std::vector<std::string> texts;
    for (const XmlElement* text : doc.root->All("text"))
        texts.push_back(text->text);
    auto has = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has("アーランB：呼量 a (erl)"));
    EXPECT_TRUE(has("回線数 n"));
    EXPECT_TRUE(has("呼量 a (erl)"));
    EXPECT_TRUE(has("目標呼損率"));
    // The legend adds the unit to the values as typed: the column 0.1 becomes "0.1 %".
    for (const char* entry : {"0.1 %", "1 %", "5 %"})
        EXPECT_TRUE(has(entry)) << entry;
    // Counts the groups marked as a series, one for each line drawn. The class is asked for with
    // count first because at throws for a group without one.
    std::size_t series = 0;
    for (const XmlElement* g : doc.root->All("g"))
        series += g->attributes.count("class") && g->attributes.at("class") == "series";
    // Three target values make three columns and so three lines, however many of the 20 points
    // each has.
    EXPECT_EQ(series, 3u);
}

// The most cells a table may have, exactly: 100 × 10,000 are computed,
// 101 × 9,901 refused before any is.
TEST(CalcProgram, TheCellLimitIsExact)
{
    // Builds a list of `count` equal values: for 3 it gives n=1,1,1. A value may stand in an axis
    // more than once, so a list of any length is easy to make, and one line per column keeps each
    // calculation short.
    auto ones = [](std::size_t count) {
        std::string list = "n=1";
        for (std::size_t i = 1; i < count; ++i)
            list += ",1";
        return list;
    };
    // 100 × 10000 = 1000000 cells, exactly the limit, so all of them must be computed. On failure
    // standard error is printed, as it would hold the refusal.
    Outcome most = RunProgram({"table", "erlangb", "a=1..100", ones(10000)}, "");
    EXPECT_EQ(most.status, 0) << most.err;
    // One line for the header and one for each of the 100 rows.
    EXPECT_EQ(std::count(most.out.begin(), most.out.end(), '\n'), 101);
    // 101 × 9901 = 1000001, a single cell more than allowed. A limit on rows or columns alone
    // would not tell these two tables apart so closely.
    Outcome over = RunProgram({"table", "erlangb", "a=1..101", ones(9901)}, "");
    EXPECT_EQ(over.status, 2);
    // Not even the header may come out, so the size is checked before anything is written.
    EXPECT_EQ(over.out, "");
    EXPECT_EQ(over.err, "kestrova-calc: the table would have more than 1000000 cells\n" + Usage);
}

// A table and what its chart must say. The values of the points are not listed: the test takes
// them from the table that the same run prints, so a row needs no numbers of its own.
struct ChartCase {
    const char* name;
    std::vector<std::string> args; // the table's, --svg chart.svg added
    // The title, the fixed inputs, the x and y labels, the legend's title.
    std::vector<std::string> texts;
    // In the order in which the chart lists its entries, which need not be that of the columns:
    // the row LogY has a=2,5 and expects 5 erl before 2 erl.
    std::vector<std::string> legend;
    std::vector<std::string> xTicks; // none: not checked
    // The remarks in the chart. One tells how many cells were refused and therefore not drawn; a
    // chart without such cells has none.
    std::vector<std::string> notes;
};

void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << c.name;
}

// A suite of its own, because the cases of one suite share a single parameter type.
class TableChart : public testing::TestWithParam<ChartCase> {};

// The chart of a table says what it shows in Japanese, the fixed inputs
// under the title, and draws each column of the table (the --show field)
// where its axes put the values, on a logarithmic axis with --log-y.
TEST_P(TableChart, DrawsTheTablesValues)
{
    using namespace chart_reader;
    const ChartCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // With --quiet nothing but errors should reach standard error, so its text explains the
    // failure if the status below is too high. The list is also searched for --log-y further down.
    args.insert(args.end(), {"--svg", "chart.svg", "--quiet"});
    Outcome run = RunProgram(args, "");
    // A status of 1 is accepted, since a refused cell leaves a gap and the chart is still drawn,
    // as in the row RefusedCell. A status of 2 means that there is no chart to check.
    ASSERT_LE(run.status, 1) << run.err;
    XmlDocument doc = ReadXml(run.written["chart.svg"]);
    ASSERT_EQ(doc.error, "");
    // The elements belong to the document, so it has to live as long as the references and
    // pointers taken from it below.
    const XmlElement& root = *doc.root;
    // The contents of the text elements of one class below a given element. Searching below one
    // axis only keeps the label of x apart from that of y, which has the same class.
    auto texts = [&](const XmlElement& in, const char* kind) {
        std::vector<std::string> found;
        for (const XmlElement* e : Classed(in, "text", kind))
            found.push_back(e->text);
        return found;
    };
    // Joins the texts of one class in the whole chart, so a title broken over several elements
    // still compares as one text. When there is none the result is empty, which is how the row
    // LogY expects a chart without fixed inputs to have no subtitle.
    auto text = [&](const char* kind) {
        std::string joined;
        for (const std::string& t : texts(root, kind))
            joined += t;
        return joined;
    };
    // The five texts are compared as one list, so a failure shows them all side by side. An axis
    // without a label makes at throw, which GoogleTest reports as a failure of this test.
    EXPECT_EQ((std::vector<std::string>{text("title"), text("subtitle"),
                                        texts(*Classed(root, "g", "x-axis").at(0), "label").at(0),
                                        texts(*Classed(root, "g", "y-axis").at(0), "label").at(0),
                                        text("legend-title")}),
              c.texts);
    std::vector<std::string> legend;
    // The first text of each entry is its name; whatever else the entry holds is left out.
    for (const XmlElement* e : Classed(root, "g", "entry"))
        legend.push_back(e->All("text").at(0)->text);
    EXPECT_EQ(legend, c.legend);
    EXPECT_EQ(texts(root, "note"), c.notes);
    // The ticks serve twice: their labels are compared here, and further down their positions give
    // the scale by which a point is turned back into a value.
    const std::vector<Tick> xTicks = Ticks(root, "x-axis");
    if (!c.xTicks.empty()) {
        std::vector<std::string> labels;
        for (const Tick& t : xTicks)
            labels.push_back(t.label);
        EXPECT_EQ(labels, c.xTicks);
    }
    // The table's columns, read back from the chart's points.
    const bool logY = std::find(args.begin(), args.end(), "--log-y") != args.end();
    // The height of a point can only be read with the same scale the chart used, so the ticks and
    // the choice of a logarithmic axis go together into ValueAt.
    const std::vector<Tick> yTicks = Ticks(root, "y-axis");
    // The printed table and the chart come from the same run, so both show the same calculations,
    // and the chart is compared with the numbers a user would see.
    std::istringstream table(run.out);
    std::string line;
    // Skips the header. Its column values are checked through the legend.
    std::getline(table, line);
    const auto series = Classed(root, "g", "series");
    // The points of each series, in the order in which the series stand in the chart. Series s
    // must belong to column s of the table; only the legend may use another order.
    std::vector<std::vector<Point>> drawn;
    for (const XmlElement* s : series)
        drawn.push_back(Drawn(*s));
    // For each series the index of the first point not yet matched with a cell. Separate counters
    // are needed because a refused cell leaves one series behind while the others go on.
    std::vector<std::size_t> next(series.size(), 0);
    while (std::getline(table, line)) {
        std::istringstream cells(line.substr(0, line.size() - 1)); // less the CR
        std::string x, y;
        // The first cell is the row's own value, the position on the x axis; the cells after it
        // are read one by one below.
        std::getline(cells, x, ',');
        for (std::size_t s = 0; std::getline(cells, y, ','); ++s) {
            // A refused cell has no point, so the counter stays where it is. In RefusedCell the
            // agents are 10, 1e9 and 20, and the point after the first belongs to 20. When the
            // empty cell is the last one in its line, the loop ends before it gets here, with the
            // same effect.
            if (y.empty())
                continue;
            // Stops before a cell without a series would be looked up beyond the end of the list.
            ASSERT_LT(s, series.size());
            ASSERT_LT(next[s], drawn[s].size()) << "column " << s << " at " << x;
            // Takes the point and moves on, so each point can answer for one cell only. This
            // relies on the points of a series standing in the order of the rows.
            const Point p = drawn[s][next[s]++];
            // Turns the drawn position back into a value with the help of the ticks. The allowance
            // is a thousandth of the last tick, so with an axis that ends at 20 the value may be
            // off by 0.02, which leaves room for rounded coordinates.
            EXPECT_NEAR(ValueAt(xTicks, p.x, false), std::stod(x), 1e-3 * xTicks.back().value)
                << "column " << s;
            // The height is read back in the same way, except that a logarithmic axis needs the
            // ticks taken as powers.
            const double v = ValueAt(yTicks, p.y, logY);
            // On a logarithmic axis the logarithms are compared, so the allowance is a share of
            // the value itself: 0.001 in the logarithm is about 0.23 %. A fixed allowance would be
            // far too wide for the small values such an axis is used for.
            EXPECT_NEAR(logY ? std::log10(v) : v, logY ? std::log10(std::stod(y)) : std::stod(y),
                        logY ? 1e-3 : 1e-3 * yTicks.back().value)
                << "column " << s << " at " << x;
        }
    }
    // The loop above finds cells without a point; this finds points without a cell, such as one
    // drawn for a refused calculation.
    for (std::size_t s = 0; s < series.size(); ++s)
        EXPECT_EQ(next[s], drawn[s].size()) << "column " << s;
}

// Stands above ChartCases because the rows copy it at start-up, when the objects of this file are
// made in order. The name shows in a row that no note is expected.
const std::vector<std::string> NoNotes;

// clang-format off
const ChartCase ChartCases[] = {
    {"Staffing", {"table", "erlanga-agents", "calls=100..300/100", "patience=60,inf", "aht=180", "interval=1800", "sl_target=80", "--show", "agents"},
     {"アーランA：オペレーター数", "平均処理時間 180 秒、集計時間 1800 秒、目標サービスレベル 80 %", "呼数", "オペレーター数", "平均待ち許容時間"},
     {"∞（放棄なし）", "60 秒"}, {}, NoNotes},
    {"ShownField", {"table", "erlanga", "agents=10..12", "a=5,8", "aht=180", "patience=60", "--show", "sl"},
     {"アーランA：サービスレベル (%)", "平均処理時間 180 秒、平均待ち許容時間 60 秒", "オペレーター数", "サービスレベル (%)", "呼量"},
     {"5 erl", "8 erl"}, {"10", "11", "12"}, NoNotes},
    {"LogY", {"table", "erlangb", "n=1..5", "a=2,5", "--log-y"},
     {"アーランB：呼損率 B (%)", "", "回線数 n", "呼損率 B (%)", "呼量"},
     {"5 erl", "2 erl"}, {"1", "2", "3", "4", "5"}, NoNotes},
    {"RefusedCell", {"table", "erlanga", "agents=10,1e9,20", "a=5", "aht=180", "patience=60", "--show", "abandon_prob"},
     {"アーランA：放棄率 (%)", "平均処理時間 180 秒、平均待ち許容時間 60 秒", "オペレーター数", "放棄率 (%)", "呼量"},
     {"5 erl"}, {"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"},
     {"※ 受け付けられなかったセル 1 個は描いていません。"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Tables, TableChart, testing::ValuesIn(ChartCases),
                         [](const testing::TestParamInfo<ChartCase>& row) {
                             return std::string(row.param.name);
                         });

// Every command writes exactly the fields the table says, in that order:
// the page's own log of a successful run, with its first write of a text
// to each field.
struct WritesRow {
    // The full name of the command, which FindCommand looks up and which PrintTo shows for a
    // failing row.
    const char* command;
    // What is typed before the command runs, as pairs of field and text. The values must be ones
    // the command accepts, because a refusal fails the test.
    FieldTexts texts;
    bool typesEveryRead = true; // some commands read one of two fields (calls or a)
};

void PrintTo(const WritesRow& row, std::ostream* os)
{
    *os << row.command;
}

class CommandWrites : public testing::TestWithParam<WritesRow> {};

// Runs the command directly on a recording page, without the command line or CSV in between, and
// compares what it did with what its entry declares. A wrong entry would mislead the program
// wherever it relies on the declared fields and not on the calculation.
TEST_P(CommandWrites, AreTheFieldsThePageLogs)
{
    // Null for a name that no command has, so a misspelt row ends here instead of being followed
    // into nothing.
    const CalcCommand* command = FindCommand(GetParam().command);
    ASSERT_NE(command, nullptr);
    // The page gets the fields of the page that the command belongs to, so the identifiers typed
    // below are its own.
    RecordingPage page(command->page.fields);
    for (const auto& [id, text] : GetParam().texts)
        page.Type(id, text);
    command->run(page);
    std::vector<int> written;
    // The events come in the order in which they happened, which is what makes the order of the
    // first writes known.
    for (const PageEvent& e : page.Events()) {
        // A message box means that the command refused the inputs. The fields written up to then
        // would be a wrong list to compare, so the test stops and shows the message.
        ASSERT_NE(e.kind, PageEvent::MessageBox) << e.text;
        // An empty text only clears a field and is no result. A field that is written again keeps
        // its first place, so for writes to A, B and A the list is A, B.
        if (e.kind == PageEvent::SetText && !e.text.empty() &&
            std::find(written.begin(), written.end(), e.id) == written.end())
            written.push_back(e.id);
    }
    // Compared with the order included: a command that writes the right fields in another order
    // fails.
    EXPECT_EQ(written, std::vector<int>(command->writes.begin(), command->writes.end()));
    // The row types exactly the fields the command reads.
    std::vector<int> typed;
    for (const auto& [id, text] : GetParam().texts)
        typed.push_back(id);
    // Copied so that it can be sorted. The order of the inputs does not matter, unlike that of the
    // outputs.
    std::vector<int> reads(command->reads.begin(), command->reads.end());
    std::sort(typed.begin(), typed.end());
    std::sort(reads.begin(), reads.end());
    // Where a command takes one of two fields, no single row can fill both: calls and a together
    // are refused. Then the typed fields need only be among those read. std::includes requires
    // both lists to be sorted, which the two lines above see to.
    if (GetParam().typesEveryRead)
        EXPECT_EQ(typed, reads);
    else
        EXPECT_TRUE(std::includes(reads.begin(), reads.end(), typed.begin(), typed.end()));
}

namespace b = erlangb;
namespace c = erlangc;
namespace x = exterlangb;
namespace ea = erlanga;
namespace es = engset;

// No function names the rows here, so GoogleTest numbers them and PrintTo adds the command. The
// rows with false leave out fields that the command also reads: ErlangACommand is given the
// traffic and not the calls, and the interval and threshold keep their defaults. The extended
// commands take the traffic, lines and target fields from erlangb and only the recall rate from
// exterlangb.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandWrites,
    testing::Values(
        WritesRow{"BlockingCommand", {{b::TrafficInput, "10"}, {b::LinesInput, "10"}}},
        WritesRow{"LinesCommand", {{b::TrafficInput, "10"}, {b::TargetBlockingInput, "1"}}},
        WritesRow{"TrafficCommand", {{b::LinesInput, "10"}, {b::TargetBlockingInput, "1"}}},
        WritesRow{"ExtendedBlockingCommand",
                  {{b::TrafficInput, "10"}, {b::LinesInput, "10"}, {x::RecallRateInput, "50"}}},
        WritesRow{
            "ExtendedLinesCommand",
            {{b::TrafficInput, "10"}, {b::TargetBlockingInput, "1"}, {x::RecallRateInput, "50"}}},
        WritesRow{
            "ExtendedTrafficCommand",
            {{b::LinesInput, "10"}, {b::TargetBlockingInput, "1"}, {x::RecallRateInput, "50"}}},
        WritesRow{"WaitProbabilityCommand", {{c::TrafficInput, "10"}, {c::LinesInput, "15"}}},
        WritesRow{"MeanWaitCommand",
                  {{c::TrafficInput, "10"}, {c::LinesInput, "15"}, {c::HoldingTimeInput, "180"}}},
        WritesRow{"WaitExceedCommand",
                  {{c::TrafficInput, "10"},
                   {c::LinesInput, "15"},
                   {c::HoldingTimeInput, "180"},
                   {c::WaitLimitInput, "20"}}},
        WritesRow{"LinesForWaitProbabilityCommand",
                  {{c::TrafficInput, "10"}, {c::WaitProbabilityInput, "20"}}},
        WritesRow{"TrafficForWaitProbabilityCommand",
                  {{c::LinesInput, "15"}, {c::WaitProbabilityInput, "20"}}},
        WritesRow{
            "LinesForMeanWaitCommand",
            {{c::TrafficInput, "10"}, {c::MeanWaitInput, "10"}, {c::HoldingTimeInput, "180"}}},
        WritesRow{"LinesForQueueLengthCommand",
                  {{c::TrafficInput, "10"}, {c::QueueLengthInput, "0.5"}}},
        WritesRow{"ErlangACommand",
                  {{ea::TrafficInput, "10"},
                   {ea::HandlingTimeInput, "180"},
                   {ea::PatienceInput, "300"},
                   {ea::AgentsInput, "14"}},
                  false},
        WritesRow{"ErlangAAgentsCommand",
                  {{ea::CallsInput, "200"},
                   {ea::HandlingTimeInput, "180"},
                   {ea::PatienceInput, "300"},
                   {ea::SlTargetInput, "80"}},
                  false},
        WritesRow{"EngsetCommand",
                  {{es::SourcesInput, "40"}, {es::LinesInput, "9"}, {es::BetaInput, "0.1"}},
                  false},
        WritesRow{"EngsetLinesCommand",
                  {{es::SourcesInput, "40"}, {es::AlphaInput, "0.1"}, {es::TargetInput, "1"}},
                  false},
        WritesRow{"LinesForWaitExceedCommand",
                  {{c::TrafficInput, "10"},
                   {c::HoldingTimeInput, "180"},
                   {c::WaitLimitInput, "20"},
                   {c::WaitExceedInput, "10"}}}));

} // namespace
