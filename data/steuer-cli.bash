# SPDX-License-Identifier: MIT
# bash completion for steuer-cli: the options and the modes; nothing after
# the mode, where only amounts follow.
_steuer_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]} i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      lohn | mwst | -h | --help | --version) return 0 ;;
    esac
  done
  if [[ $prev == --separator ]]; then
    COMPREPLY=($(compgen -W ", ." -- "$cur"))
    return 0
  fi
  COMPREPLY=($(compgen -W "lohn mwst --separator --help --version --" -- "$cur"))
}
complete -F _steuer_cli steuer-cli
