// CSV as RFC 4180 writes it: a streaming reader that holds one record at a
// time, whatever the size of the input, and the writer of one record.
//
// Fields are byte strings: the reader never looks into bytes other than the
// comma, the quote, CR, LF and NUL, so UTF-8 and Shift-JIS text (whose
// double-byte codes never hold those bytes) pass through as they are.
#pragma once

#include <cstddef>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The longest field the reader takes, in bytes.
constexpr std::size_t MaxCsvFieldBytes = 65536;
// The most fields the header may have (as many as a spreadsheet has columns).
constexpr std::size_t MaxCsvFields = 16384;

struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0; // the line on which the record starts, from 1
};

struct CsvError {
    std::size_t line = 0;   // from 1
    std::size_t column = 0; // the number of the field, from 1
    std::string message;    // what is wrong, without the place
};

// CsvErrorText: "SOURCE:LINE:COLUMN: MESSAGE", the form the program reports.
std::string CsvErrorText(const CsvError& error, std::string_view source);

// CsvReader reads records one by one: fields separated by commas, records
// ended by LF or CRLF (the last one may end with the input). A field in
// quotes may hold commas, line breaks and quotes written twice (""). A
// UTF-8 byte-order mark at the very start is skipped, and so is a line with
// nothing on it. The first record is the header; every later one must have
// as many fields.
//
// Reading stops for good at the first error: a quote left open, a byte other
// than a comma or line end after a closing quote, a quote inside a field not
// in quotes, a CR without LF outside quotes, a NUL byte, a field longer than
// MaxCsvFieldBytes, a header of more than MaxCsvFields fields, a record with
// another field count than the header.
//
// The stream is read through its buffer from where it stands; open files in
// binary mode (on Windows, set stdin to binary mode too).
class CsvReader {
public:
    explicit CsvReader(std::istream& input);

    // ReadRecord: the next record into `record` (its storage is reused), or
    // false at the end of the input or on an error.
    bool ReadRecord(CsvRecord& record);

    // Failed: whether reading stopped on an error, described by Error.
    bool Failed() const { return failed_; }
    const CsvError& Error() const { return error_; }

private:
    int Peek();
    int Next();
    void Fill();
    bool Fail(std::size_t line, std::size_t column, std::string message);
    bool ReadField(int& byte, std::string* field, std::size_t column);
    bool EndLine(int byte, std::size_t column);

    std::streambuf& input_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool inputEnded_ = false;
    std::size_t line_ = 1;         // the line of the next byte
    std::size_t headerFields_ = 0; // 0 until the header is read
    bool failed_ = false;
    CsvError error_;
};

// CsvField: `text` as one field: in quotes, with its quotes written twice,
// when it holds a comma, a quote, CR or LF; as it is otherwise.
std::string CsvField(std::string_view text);

// CsvLine: the fields of one record joined with commas and ended by CRLF. A
// record of one empty field is written as "" so that it is not an empty
// line, which a reader skips.
std::string CsvLine(std::span<const std::string> fields);
