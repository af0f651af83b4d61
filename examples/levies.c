/* SPDX-License-Identifier: MIT */
/* The wage levies of each amount given, in C: build it with
     cc levies.c $(pkg-config --cflags --libs steuer) -o levies */
#include <stdio.h>
#include <steuer.h>
#include <string.h>

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    steuer_wage_result r;
    steuer_failure* failure;
    if (steuer_wage_levies(argv[i], strlen(argv[i]), ',', &r, &failure) != STEUER_OK) {
      fprintf(stderr, "%s\n", steuer_failure_text(failure));
      steuer_failure_free(failure);
      status = 1;
      continue;
    }
    printf("%s\t%s\t%s\t%s\n", r.tax_text, r.social_text, r.total_text, r.share_text);
  }
  return status;
}
