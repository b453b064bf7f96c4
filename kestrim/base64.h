#pragma once
// Base64 codec (standard alphabet, '=' padding).
#include <cstdio>

// Nonzero: decoding rejects characters outside the alphabet and unfinished
// groups. Zero: such characters are skipped and a trailing partial group is
// dropped.
extern int kestrim_base64_errcheck;

// Encodes count bytes. With out == null only the length is computed;
// otherwise the text is written to out (room for the result plus a NUL) and
// kept NUL-terminated. A line feed follows every 72 characters, none at the
// end. Each call starts a fresh line, so counting and writing agree.
// Returns the text length, or 0 for no data or a result too long for an int.
int ksBase64Encode(const unsigned char* data, int count, char* out);

// Decodes the NUL-terminated text into out (capacity bytes) and returns the
// number of bytes. 0 means failure (bad character, unfinished group, no room)
// or empty input. Line feed, carriage return and space are skipped; a padded
// group ends the data. With out == null only the length is computed.
int ksBase64Decode(const char* text, unsigned char* out, int capacity);

// Stream forms: read all of in and write to standard output. The encoder
// ends lines with "\r\n" (also after the last one). Problems go to standard
// error and end the process with exit code 1.
void ksBase64EncodeStream(FILE* in);
void ksBase64DecodeStream(FILE* in);
