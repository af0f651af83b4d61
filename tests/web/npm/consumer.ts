// SPDX-License-Identifier: MIT
// A TypeScript program against the package's declarations, compiled with
// --strict: what a user writes must check, and misuse must not (each
// expected error below fails the compilation when its line compiles).
import * as steuer from "steuer";

const levies: steuer.WageLevies = steuer.wage_levies("2000,50", { separator: "," });
const share: number | null = levies.share;
const texts: string[] = [levies.tax_text, levies.social_text, levies.total_text, levies.share_text];
const vat: number = steuer.vat(new Uint8Array([0x31])).vat;
for (const result of steuer.wage_levies_many(["1", "x"])) {
  if (result instanceof steuer.SteuerError) {
    const kind: steuer.Kind = result.kind;
    console.log(kind === steuer.Kind.BAD_AMOUNT, result.message);
  } else {
    console.log(result.total_text);
  }
}
const columns: steuer.WageColumns = steuer.wage_levies_columns(["1", "x"], { separator: "," });
const totals: Float64Array = columns.total;
const firstFailure: steuer.SteuerError | undefined = columns.failures.get(1);
const noShare: string = steuer.kind_text(steuer.Kind.INVALID_OP);
const session = new steuer.List("vat", { separator: ",", column: 2, header: true, encoding: "utf-8" });
const output: Uint8Array = session.feed(new Uint8Array(0));
const parts: Blob[] = [];
const lent: undefined = session.finish((bytes: Uint8Array) => parts.push(new Blob([bytes])));
const hint: steuer.Hint = session.thousands_hint;
session.free();

async function convert(source: ReadableStream<Uint8Array>, target: WritableStream<Uint8Array>): Promise<number> {
  const summary: steuer.TableSummary = await steuer.table(source, target, "wage", { thousands: "." });
  return summary.failed;
}

// @ts-expect-error an amount is a text, not a number
steuer.wage_levies(2000);
// @ts-expect-error the mode is "wage" or "vat"
new steuer.List("lohn");
// @ts-expect-error results cannot be changed
levies.tax = 0;
// @ts-expect-error columns cannot be changed
columns.total = new Float64Array(0);
// @ts-expect-error no such option
steuer.vat("1", { decimal: "," });

console.log(share, texts, vat, output, hint, convert, totals, firstFailure, noShare, steuer.MAX_AMOUNT_BYTES);
