#version 330 core
// A sprite that brightens and gains a light outline while "_Pickable" is 1.
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform float _Pickable;
out vec4 fragColor;
void main() {
  vec4 c = texture(_MainTex, vUV) * _Color * vColor;
  vec2 t = _MainTex_TexelSize.xy;
  float around = max(max(texture(_MainTex, vUV + vec2(t.x, 0.0)).a, texture(_MainTex, vUV - vec2(t.x, 0.0)).a),
                     max(texture(_MainTex, vUV + vec2(0.0, t.y)).a, texture(_MainTex, vUV - vec2(0.0, t.y)).a));
  float outline = clamp(around - c.a, 0.0, 1.0) * _Pickable;
  vec3 lit = c.rgb + _Pickable * 0.3 * c.a;
  fragColor = vec4(mix(lit, vec3(1.0), outline), max(c.a, outline));
}
