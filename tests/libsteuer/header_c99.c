/* SPDX-License-Identifier: MIT */
/* The header as a C99 program sees it, compiled with every warning as an
   error: the wage page's sum for 2000 kroner and a list of two prices. */
#include <stdio.h>
#include <steuer.h>
#include <string.h>

static int gather(void* context, const char* bytes, size_t size) {
  strncat((char*)context, bytes, size);
  return 0;
}

int main(void) {
  steuer_wage_result wage;
  steuer_failure* failure = NULL;
  char out[256] = "";
  steuer_list* list = steuer_list_new(STEUER_VAT, ',');
  if (steuer_wage_levies("2000", 4, ',', &wage, &failure) != STEUER_OK) return 1;
  if (strcmp(wage.share_text, "23,5% des Lohnes sind Abgaben") != 0 || wage.share_position != 24) return 2;
  if (steuer_wage_levies("zwei", 4, ',', &wage, &failure) != STEUER_BAD_AMOUNT) return 3;
  if (strcmp(steuer_failure_text(failure), "'zwei' is not a valid floating point value.") != 0) return 4;
  steuer_failure_free(failure);
  if (list == NULL || steuer_list_start(list, gather, out, NULL) != STEUER_OK) return 5;
  if (steuer_list_feed(list, "Preis;Nr\n100;1\n", 15, NULL) != STEUER_OK) return 6;
  if (steuer_list_finish(list, NULL) != STEUER_OK) return 7;
  steuer_list_free(list);
  if (strcmp(out, "Preis;Nr;MwSt;Fehler\n100;1;20;\n") != 0) {
    fputs(out, stderr);
    return 8;
  }
  puts(steuer_version());
  return 0;
}
