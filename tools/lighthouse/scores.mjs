// Prints the scores of scripts/lighthouse.sh's runs, their medians, and the audits of the last run that
// cost points:  node scores.mjs REPORTS_FOLDER RUNS  (the folder holds run-N.report.json).
import fs from "node:fs";
import path from "node:path";

const [folder, runs] = process.argv.slice(2);
const categories = ["performance", "accessibility", "best-practices"];
const reports = Array.from({length: Number(runs)}, (_, i) =>
  JSON.parse(fs.readFileSync(path.join(folder, `run-${i + 1}.report.json`), "utf8")));
const score = (report, category) => Math.round(report.categories[category].score * 100);
const metric = (report, audit) => report.audits[audit].displayValue;

reports.forEach((report, i) => {
  console.log(`run ${i + 1}: ` + categories.map((category) => `${category} ${score(report, category)}`).join(", ") +
              ` (first paint ${metric(report, "first-contentful-paint")}, largest ${metric(report, "largest-contentful-paint")}, ` +
              `blocking ${metric(report, "total-blocking-time")}, speed index ${metric(report, "speed-index")})`);
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log("median: " + categories.map((category) => `${category} ${median(reports.map((report) => score(report, category)))}`)
  .join(", "));

const last = reports[reports.length - 1];
for (const category of categories) {
  for (const {id, weight} of last.categories[category].auditRefs) {
    const audit = last.audits[id];
    if (weight > 0 && audit.score !== null && audit.score < 1) {
      console.log(`  ${category}: ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ""}`);
    }
  }
}
console.log(`reports: ${folder}`);
