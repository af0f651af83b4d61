/* SPDX-License-Identifier: MIT */
/* steuer-cli's line and list modes written against the C interface, for
   tests/cli/compare_outputs.sh to hold against steuer-cli byte for byte;
   each line's numbers-only call is held against its full call too.
   Usage: cli_like --separator=C lohn|mwst [--table --column=N] */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <steuer.h>
#include <string.h>

/* Gives 0 when stdout took all the bytes and 1 on a short write. With an item size of 1, fwrite's
   result counts bytes, so it can be held against size directly. */
static int write_out(void* context, const char* bytes, size_t size) {
  (void)context;
  return fwrite(bytes, 1, size, stdout) == size ? 0 : 1;
}

/* Runs stdin through one list and gives the exit status: 2 if a list call failed, 1 if the list
   ran through with failed rows, else 0. */
static int table(steuer_mode mode, uint32_t separator, size_t column) {
  static char block[65536];
  steuer_list* list = steuer_list_new(mode, separator);
  steuer_failure* failure = NULL;
  size_t size;
  int status;
  steuer_kind kind;
  steuer_list_set_column_number(list, column);
  kind = steuer_list_start(list, write_out, NULL, &failure);
  /* kind is tested before fread, so nothing more is read once a call has failed. */
  while (kind == STEUER_OK && (size = fread(block, 1, sizeof block, stdin)) > 0)
    kind = steuer_list_feed(list, block, size, &failure);
  if (kind == STEUER_OK) kind = steuer_list_finish(list, &failure);
  /* The count of failed rows is read here because the list is freed below. */
  status = kind != STEUER_OK ? 2 : steuer_list_failed(list) > 0;
  if (failure != NULL) fprintf(stderr, "%s\n", steuer_failure_text(failure));
  steuer_failure_free(failure);
  steuer_list_free(list);
  return status;
}

/* The calls for numbers only must give the full calls' numbers, bit for
   bit, and fail alike. */
static void check_numbers(steuer_mode mode, const char* amount, size_t size, uint32_t separator,
                          steuer_kind kind, const steuer_wage_result* wage, const steuer_vat_result* vat) {
  steuer_wage_numbers_result wage_numbers;
  steuer_vat_numbers_result vat_numbers;
  int same;
  if (mode == STEUER_WAGE) {
    same = steuer_wage_levies_numbers(amount, size, separator, &wage_numbers, NULL) == kind;
    /* memcmp compares bits, so 0.0 and -0.0 would differ. It needs the five doubles to lie in a
       row from wage on in both structs. After a failure the kinds alone are compared. */
    same = same && (kind != STEUER_OK || (memcmp(&wage_numbers.wage, &wage->wage, 5 * sizeof(double)) == 0 &&
                                          wage_numbers.has_share == wage->has_share &&
                                          wage_numbers.share_position == wage->share_position));
  } else {
    same = steuer_vat_numbers(amount, size, separator, &vat_numbers, NULL) == kind;
    same = same && (kind != STEUER_OK || memcmp(&vat_numbers.price, &vat->price, 2 * sizeof(double)) == 0);
  }
  if (!same) {
    /* The amount ends at size, not at a null: the line's own break may still follow it in main's
       buffer. */
    fprintf(stderr, "cli_like: the numbers-only call differs for '%.*s'\n", (int)size, amount);
    exit(99);
  }
}

static int record(steuer_mode mode, const char* amount, size_t size, uint32_t separator) {
  steuer_failure* failure = NULL;
  steuer_wage_result wage;
  steuer_vat_result vat;
  /* One of the two results is filled, by mode; the other stays uninitialised, so whatever reads
     them must choose by mode too. */
  steuer_kind kind = mode == STEUER_WAGE ? steuer_wage_levies(amount, size, separator, &wage, &failure)
                                         : steuer_vat(amount, size, separator, &vat, &failure);
  check_numbers(mode, amount, size, separator, kind, &wage, &vat);
  if (kind != STEUER_OK) {
    printf("error\t%s\n", steuer_failure_text(failure));
    steuer_failure_free(failure);
    return 1;
  }
  if (mode == STEUER_VAT) {
    printf("%s\n", vat.vat_text);
  } else if (wage.has_share) {
    printf("%s\t%s\t%s\t%d\t%s\n", wage.tax_text, wage.social_text, wage.total_text, wage.share_position,
           wage.share_text);
  } else {
    /* Without a share the last two fields stay empty, which keeps five tab-separated fields on the
       line. */
    printf("%s\t%s\t%s\t\t\n", wage.tax_text, wage.social_text, wage.total_text);
  }
  return 0;
}

int main(int argc, char** argv) {
  uint32_t separator = '.';
  steuer_mode mode = STEUER_WAGE;
  size_t column = 0;
  int in_table = 0, status = 0, i;
  char* line = NULL;
  size_t room = 0;
  ssize_t length;
  for (i = 1; i < argc; ++i) {
    /* The value starts after the 12 characters of the option's name. Its first byte is taken,
       unsigned so that a byte above 127 does not turn into a huge number. */
    if (strncmp(argv[i], "--separator=", 12) == 0)
      separator = (unsigned char)argv[i][12];
    else if (strncmp(argv[i], "--column=", 9) == 0)
      column = strtoul(argv[i] + 9, NULL, 10);
    else if (strcmp(argv[i], "--table") == 0)
      in_table = 1;
    else
      mode = strcmp(argv[i], "mwst") == 0 ? STEUER_VAT : STEUER_WAGE;
  }
  if (in_table) return table(mode, separator, column);
  while ((length = getline(&line, &room, stdin)) > 0) {
    /* A blank line has length 1 here and 0 afterwards, and is still recorded as an empty amount. */
    if (line[length - 1] == '\n') --length;
    if (length > 0 && line[length - 1] == '\r') --length; /* a CRLF line's amount */
    status |= record(mode, line, (size_t)length, separator);
  }
  free(line);
  return status;
}
