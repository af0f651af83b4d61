# SPDX-License-Identifier: MIT
# bash completion for steuer-cli: the options and the modes, the decimal
# separators for --separator; after the mode only amounts follow. File
# names after a redirection come from bash-completion's own handling.
_steuer_cli() {
  local cur prev words cword split
  _init_completion -s || return

  local i options_ended=false
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      lohn | mwst | -h | --help | --version) return ;;
      --) options_ended=true ;;
    esac
  done

  if [[ $prev == --separator ]] && ! $options_ended; then
    local own
    own=$(locale decimal_point 2>/dev/null)
    COMPREPLY=($(compgen -W "$(printf '%s\n' "$own" , . | awk 'NF && !seen[$0]++')" -- "$cur"))
    return
  fi
  $split && return

  if $options_ended; then
    COMPREPLY=($(compgen -W "lohn mwst" -- "$cur"))
  else
    COMPREPLY=($(compgen -W "lohn mwst --separator= --help --version --" -- "$cur"))
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
  fi
} &&
  complete -F _steuer_cli steuer-cli
