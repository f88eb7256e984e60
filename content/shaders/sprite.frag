#version 330 core
// Texture x tint x vertex colour; lit materials (_Lit = 1) also take the ambient and light colours.
// at rest: spriteUnlit while _Lit is 0
// alpha: texture x tint x vertex colour
in vec2 vUV;
in vec4 vColor;

uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _AmbientLight;
uniform vec4 _LightColor;
uniform float _Lit;

out vec4 fragColor;

void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  if (_Lit > 0.5) c.rgb *= _AmbientLight.rgb + _LightColor.rgb;
  fragColor = c;
}
